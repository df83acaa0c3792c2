/*
 * Keeps the list of live root objects and carries trees into and out of it. Placing links a tree
 * under a parent or among the roots, then activates it. Ending takes two steps: doomed_ collects
 * requests, and carryOutDestruction runs the callbacks, hands objects and components to ended_ and
 * frees them after each batch. A scene change clears the old roots by the same path before it
 * links in the new ones.
 */
#include "engine/scene/scene_state.hpp"

#include "engine/core.hpp"
#include "engine/data/asset_library.hpp"
#include "engine/runtime/clock.hpp"
#include "engine/scene/notify.hpp"
#include "engine/scene/tree_copier.hpp"

namespace engine {

SceneState::~SceneState() {
    for (Transform* root : std::exchange(roots, {})) {
        delete &root->object();
    }
}

// The link is made by hand, without marking a move or notifying the parent. A parentless object is
// not put among the roots, so nothing here will free it.
SceneObject* SceneState::newTemplateObject(Transform* parent) {
    auto* object = new SceneObject();
    object->template_ = true;
    if (parent) {
        object->transform_.parent_ = parent;
        parent->children_.push_back(&object->transform_);
    }
    return object;
}

void SceneState::place(SceneObject& tree, Transform* parent) {
    attach(tree, parent);
    tree.refreshActivity(!parent || !parent->object().isTemplate());
    if (tree.transform_.parent_) {
        Notify::childrenChanged(tree.transform_.parent_->object());
    }
}

void SceneState::place(TreeCopier& copier, Transform* parent) {
    // The copier gives up ownership here. From attach on, the tree belongs to the list it is
    // linked into.
    SceneObject& tree = *copier.take().release();
    attach(tree, parent);
    if (!parent || !parent->object().isTemplate()) {
        copier.bringToLife(!parent || parent->object().isActive());
    }
    if (tree.transform_.parent_) {
        Notify::childrenChanged(tree.transform_.parent_->object());
    }
}

void SceneState::attach(SceneObject& tree, Transform* parent) {
    tree.transform_.parent_ = parent;
    (parent ? parent->children_ : roots).push_back(&tree.transform_);
    tree.transform_.markMoved();
}

void SceneState::endFrame() {
    carryOutDestruction();
    // The request is cleared before the change begins, so one made by a callback during the change
    // waits for the next endFrame. One made during the destruction above is still met in this
    // frame.
    if (const auto name = std::exchange(nextScene, std::nullopt)) {
        changeScene(*name);
    }
}

void SceneState::destroyEverything() {
    // Destruction may make new objects. What still does after this many rounds is simply freed.
    constexpr int rounds = 8;
    for (int round = 0; round < rounds && !roots.empty(); ++round) {
        for (Transform* root : roots) {
            doomed_.emplace_back(root->object());
        }
        carryOutDestruction();
    }
}

void SceneState::carryOutDestruction() {
    while (!doomed_.empty()) {
        // The batch is swapped out because callbacks may call destroyLater while it is walked.
        // What they add forms the next batch of the same call.
        for (const Ref<Object>& doomed : std::exchange(doomed_, {})) {
            if (const auto object = doomed.as<SceneObject>()) {
                endObject(*object);
            } else if (const auto component = doomed.as<Component>()) {
                endComponent(*component);
                // Taken off the object's list first, as ended_ will free the component and the
                // list would be left with a dangling pointer.
                std::erase(component->object().components_, component.get());
                ended_.emplace_back(component.get())->expireRefs();
            } else if (const auto asset = doomed.as<Asset>()) {
                shared<AssetLibrary>().release(*asset);
            }
        }
        ended_.clear();
    }
}

void SceneState::endObject(SceneObject& object) {
    object.ending_ = true;
    object.refreshActivity();
    for (const Ref<Component>& component : object.componentsInChildren<Component>(true)) {
        // An earlier one may have moved it to safety.
        if (component->transform().isUnder(object.transform_)) {
            endComponent(*component);
        }
    }

    // Read after the callbacks, which may have moved the object, and before detach clears it.
    Transform* parent = object.transform_.parent_;
    object.transform_.detach();
    expireTree(object);
    ended_.emplace_back(&object);
    if (parent) {
        Notify::childrenChanged(parent->object());
    }
}

void SceneState::endComponent(Component& component) {
    // A component doomed both by itself and with its object gets whenDestroyed once.
    if (std::exchange(component.ended_, true)) {
        return;
    }
    component.updateRunning();
    if (component.created_) {
        guarded(&component, [&] { component.whenDestroyed(); });
    }
}

void SceneState::expireTree(SceneObject& object) {
    object.expireRefs();
    object.transform_.expireRefs();
    for (Component* component : object.components_) {
        // Also covers components that a callback added after endObject had collected its list.
        // They are freed without whenDestroyed.
        component->ended_ = true;
        component->expireRefs();
    }
    for (Transform* child : object.transform_.children_) {
        expireTree(child->object());
    }
}

void SceneState::changeScene(const std::string& name) {
    const Ref<SceneObject> scene = load<SceneObject>("Scenes/" + name);
    // Checked before anything is doomed, so a wrong name leaves the current scene as it was.
    if (!scene) {
        log::error("there is no scene called '{}'", name);
        return;
    }
    for (Transform* root : roots) {
        if (!root->object().keptAcrossScenes_) {
            doomed_.emplace_back(root->object());
        }
    }
    carryOutDestruction();
    shared<Clock>().sceneLoadTime = shared<Clock>().now;

    // All of the scene can be found before the first of its components is created.
    const std::unique_ptr<SceneObject> copy = TreeCopier(*scene).take();
    std::vector<Component*> toCreate;
    // Only the children of the copied scene object become roots. They are taken off its list, so
    // that freeing the copy at the end does not concern them.
    for (Transform* root : std::exchange(copy->transform_.children_, {})) {
        root->parent_ = nullptr;
        root->markMoved();
        roots.push_back(root);
        root->object().spreadActivity(true, toCreate, true);
    }
    for (Component* component : toCreate) {
        component->createIfDue();
    }
    Notify::sceneLoaded();
}

}  // namespace engine
