#pragma once

#include <memory>
#include <vector>

#include "engine/data/type_info.hpp"
#include "engine/scene/scene_object.hpp"

namespace engine {

/// Copies a tree into an inert one. While it lives, every original knows its copy.
class TreeCopier final : public Relinker {
public:
    explicit TreeCopier(const SceneObject& root);
    TreeCopier(const TreeCopier&) = delete;
    ~TreeCopier();

    std::unique_ptr<SceneObject> take() { return std::move(root_); }
    static Object* copyOf(const Object& original) { return original.twin_; }
    /// How many Refs point into the original from outside its own described fields.
    int outsideRefCount() const;

    void relink(RefBase& to, const RefBase& from) override;

private:
    SceneObject* copyShape(const SceneObject& original, Transform* parent);
    void pair(const Object& original, Object& copy);

    std::unique_ptr<SceneObject> root_;
    std::vector<const Object*> originals_;
    std::vector<const Component*> components_;
    int innerRefs_ = 0;
};

}  // namespace engine
