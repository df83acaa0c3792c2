/*
 * Offers the free functions that make, copy, find and end objects, on top of the shared
 * SceneState. A new object or copied tree is prepared first and then handed over with a single
 * `place`. Destruction and scene changes are only passed on or noted here, to be carried out
 * later.
 */
#include "engine/scene/scene.hpp"

#include <stdexcept>

#include "engine/core.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/scene/scene_state.hpp"
#include "engine/scene/tree_copier.hpp"

namespace engine {

namespace {

// A component leads to its object and a scene object to itself; anything else, such as an asset,
// gives null.
const SceneObject* objectHolding(const Object& something) {
    const auto* component = dynamic_cast<const Component*>(&something);
    return component ? &component->object() : dynamic_cast<const SceneObject*>(&something);
}

bool mayBeDestroyed(const Object& doomed) {
    const SceneObject* holder = objectHolding(doomed);
    // Covers each component of a template too, since the holder is what is tested. Without a
    // holder there is nothing to refuse.
    if (holder && (holder->isTemplate() || &doomed == &holder->transform())) {
        log::error("{}: a template or a transform cannot be destroyed", doomed.logName());
        return false;
    }
    return true;
}

}  // namespace

Ref<SceneObject> createObject(std::string name, Transform* parent) {
    SceneObject* object = SceneState::newTemplateObject(nullptr);
    object->setName(std::move(name));
    shared<SceneState>().place(*object, parent);
    return object;
}

Object& instantiateObject(const Object* original, Transform* parent) {
    // An asset has no place in the tree, so `parent` is ignored. A null `original` fails this cast
    // and the next test, and ends in the throw.
    if (const auto* asset = dynamic_cast<const Asset*>(original)) {
        return shared<AssetLibrary>().copy(*asset);
    }
    const SceneObject* root = original ? objectHolding(*original) : nullptr;
    if (!root) {
        throw std::invalid_argument("there is nothing to instantiate");
    }

    TreeCopier copier(*root);
    Object* match = copier.copyOf(*original);
    // Checked before `place`, so that a failed request puts nothing into the scene.
    if (!match) {
        throw std::invalid_argument(original->logName() + " cannot be instantiated");
    }
    shared<SceneState>().place(copier, parent);
    return *match;
}

void destroy(Object* doomed) {
    if (doomed && mayBeDestroyed(*doomed)) {
        shared<SceneState>().destroyLater(*doomed);
    }
}

std::vector<Ref<SceneObject>> rootObjects() {
    std::vector<Ref<SceneObject>> objects;
    for (const Transform* root : shared<SceneState>().roots) {
        objects.emplace_back(root->object());
    }
    return objects;
}

Ref<SceneObject> findObject(std::string_view name) {
    // Each object has exactly one transform, so this visits every active object once, depth first,
    // root by root.
    for (const Ref<Transform>& transform : findComponents<Transform>()) {
        if (transform->name() == name) {
            return transform->object();
        }
    }
    return nullptr;
}

void loadScene(std::string name) {
    // Only one name is kept: a second call before the change replaces the first.
    shared<SceneState>().nextScene = std::move(name);
}

void keepAcrossScenes(SceneObject& object) {
    shared<SceneState>().keepAcrossScenes(object);
}

}  // namespace engine
