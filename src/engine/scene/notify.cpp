/*
 * Turns engine events into hook calls on the components of one object, or of the objects found
 * through their Transforms. `send` does this for components that are created and not ended, each
 * call under `guarded`. `moved` has a loop of its own, and `drawGui` leaves the work to the
 * Scheduler. The `hears` questions let a caller find out beforehand whether a stay event would
 * interest anyone.
 */
#include "engine/scene/notify.hpp"

#include <algorithm>

#include "engine/core.hpp"
#include "engine/scene/scheduler.hpp"

namespace engine {

template <class Call>
void Notify::send(SceneObject& object, Call call) {
    // The count is taken first, so components that a call adds are not told of this event. Going
    // by index allows the list to grow meanwhile, but it must not shrink before the loop ends.
    const std::size_t count = object.components_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Component& component = *object.components_[i];
        // Whether the component is enabled does not matter here.
        if (component.created_ && !component.ended_) {
            guarded(&component, [&] { call(component); });
        }
    }
}

// Each object is reached through its Transform, and its components are then told in their order on
// that object.
template <class Call>
void Notify::sendToAll(Call call) {
    for (const Ref<Transform>& transform : findComponents<Transform>()) {
        send(transform->object(), call);
    }
}

void Notify::triggerEntered(SceneObject& object, Collider& other) {
    send(object, [&](Component& component) { component.whenTriggerEntered(other); });
}

void Notify::triggerStayed(SceneObject& object, Collider& other) {
    send(object, [&](Component& component) { component.whenTriggerStayed(other); });
}

void Notify::triggerExited(SceneObject& object, Collider& other) {
    send(object, [&](Component& component) { component.whenTriggerExited(other); });
}

void Notify::collisionEntered(SceneObject& object, const Collision& collision) {
    send(object, [&](Component& component) { component.whenCollisionEntered(collision); });
}

void Notify::collisionStayed(SceneObject& object, const Collision& collision) {
    send(object, [&](Component& component) { component.whenCollisionStayed(collision); });
}

void Notify::collisionExited(SceneObject& object, const Collision& collision) {
    send(object, [&](Component& component) { component.whenCollisionExited(collision); });
}

// False means that every component has the hook marked as ignored. True may be too generous: a
// component without a ticket ignores nothing yet, though `send` would skip it, and one without an
// override counts until its first call has marked it. That first call has to be let through, as it
// is what sets the mark.
bool Notify::hears(const SceneObject& object, unsigned hook) {
    return std::ranges::any_of(object.components_, [hook](const Component* component) {
        return (component->ignoredHooks() & hook) == 0;
    });
}

bool Notify::hearsTriggerStays(const SceneObject& object) {
    return hears(object, hooks::triggerStay);
}

bool Notify::hearsCollisionStays(const SceneObject& object) {
    return hears(object, hooks::collisionStay);
}

void Notify::visibilityChanged(SceneObject& object, bool visible) {
    send(object, [visible](Component& component) {
        visible ? component.whenBecameVisible() : component.whenBecameInvisible();
    });
}

void Notify::resized(SceneObject& object) {
    send(object, [](Component& component) { component.whenResized(); });
}

void Notify::pauseChanged(bool paused) {
    sendToAll([paused](Component& component) { component.whenPauseChanged(paused); });
}

void Notify::focusChanged(bool focused) {
    sendToAll([focused](Component& component) { component.whenFocusChanged(focused); });
}

void Notify::sceneLoaded() {
    sendToAll([](Component& component) { component.whenSceneLoaded(); });
}

void Notify::drawGui() {
    shared<Scheduler>().runGui();
}

// Unlike `send`, this calls without `guarded` and does not leave out ended components. It walks
// the list directly, so `whenMoved` must not add or remove components of this object. The default
// `whenMoved` sets the ignored bit, after which the component is passed over here.
void Notify::moved(SceneObject& object) {
    for (Component* component : object.components_) {
        if (component->created_ && (component->ignoredHooks() & hooks::moved) == 0) {
            component->whenMoved();
        }
    }
}

// Tells this object's components only. For those further down to hear of a new parent above them,
// the caller has to call this for each object below as well.
void Notify::reparented(SceneObject& object) {
    send(object, [](Component& component) { component.whenReparented(); });
}

// `object` is the parent whose children changed, not the child.
void Notify::childrenChanged(SceneObject& object) {
    send(object, [](Component& component) { component.whenChildrenChanged(); });
}

void Notify::layerChanged(SceneObject& object) {
    send(object, [](Component& component) { component.whenLayerChanged(); });
}

}  // namespace engine
