#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/scene/scene.hpp"

namespace engine {

class TreeCopier;

/// Owns the scene's objects, and ends them at the end of a frame.
class SceneState {
public:
    SceneState() = default;
    SceneState(const SceneState&) = delete;
    ~SceneState();

    /// An object of a template. Without a parent, the caller owns it.
    static SceneObject* newTemplateObject(Transform* parent);
    /// Brings a tree that was built as a template to life, under `parent` or as a root.
    void place(SceneObject& tree, Transform* parent);
    /// The same for a fresh copy.
    void place(TreeCopier& copier, Transform* parent);

    void destroyLater(Object& doomed) { doomed_.emplace_back(doomed); }
    void keepAcrossScenes(SceneObject& object) { object.keptAcrossScenes_ = true; }
    void endFrame();
    void destroyEverything();

    SlotVector<Transform*> roots;
    std::vector<Component*> changedComponents;  ///< Scratch for (de)activation.
    std::optional<std::string> nextScene;

private:
    void attach(SceneObject& tree, Transform* parent);
    static void expireTree(SceneObject& object);
    void carryOutDestruction();
    void endObject(SceneObject& object);
    void endComponent(Component& component);
    void changeScene(const std::string& name);

    std::vector<Ref<Object>> doomed_;
    std::vector<std::unique_ptr<Object>> ended_;  ///< Freed once no callback can be under way.
};

}  // namespace engine
