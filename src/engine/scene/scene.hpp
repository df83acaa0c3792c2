#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/scene_object.hpp"

namespace engine {

/// An empty, active object at the origin of `parent`, or of the world.
Ref<SceneObject> createObject(std::string name = "Object", Transform* parent = nullptr);

/// See `instantiate`. Throws when `original` is none.
Object& instantiateObject(const Object* original, Transform* parent = nullptr);

/// Copies an object's tree, from a template or from the scene, and keeps its local placement and
/// name. Described fields are copied; references inside the tree lead into the copy, and others are
/// kept. Given a component, it copies that one's object and answers the matching component. Given
/// an asset, it answers a new asset.
template <class T>
Ref<T> instantiate(const Ref<T>& original, Transform* parent = nullptr) {
    return dynamic_cast<T*>(&instantiateObject(original.asObject(), parent));
}
template <class T>
    requires std::is_base_of_v<Object, T>
Ref<T> instantiate(const T& original, Transform* parent = nullptr) {
    return static_cast<T*>(&instantiateObject(&original, parent));
}

/// Ends a scene object with all below it, one component, or an asset, at the end of the frame.
/// Until then it is alive. None, or asking twice, does nothing.
void destroy(Object* doomed);
inline void destroy(Object& doomed) {
    destroy(&doomed);
}

std::vector<Ref<SceneObject>> rootObjects();
/// The first active object of that name, or none.
Ref<SceneObject> findObject(std::string_view name);

/// Every component of a class or interface on an active object, whether enabled or created or not.
template <class T>
std::vector<Ref<T>> findComponents() {
    std::vector<Ref<T>> found;
    for (const Ref<SceneObject>& root : rootObjects()) {
        if (root->isActive()) {
            const std::vector<Ref<T>> below = root->componentsInChildren<T>();
            found.insert(found.end(), below.begin(), below.end());
        }
    }
    return found;
}
template <class T>
Ref<T> findComponent() {
    for (const Ref<SceneObject>& root : rootObjects()) {
        if (Ref<T> found = root->isActive() ? root->componentInChildren<T>() : nullptr) {
            return found;
        }
    }
    return nullptr;
}

/// At the end of the frame, replaces the scene by the children of the template "Scenes/" + name.
void loadScene(std::string name);
/// Spares the object, for as long as it is a root, when another scene is loaded.
void keepAcrossScenes(SceneObject& object);

}  // namespace engine
