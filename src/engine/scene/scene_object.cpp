/*
 * Holds the tree of objects together, searches it for components and works out which objects are
 * active. An object is active when its own flag is set, its parent is active, and it is neither a
 * template nor ending. The answer is stored in each node, so `refreshActivity` has to run from the
 * topmost node where one of these changes. It updates the tree first, gathering the components of
 * the objects that changed, and then calls `createIfDue` on each of those.
 */
#include "engine/scene/scene_object.hpp"

#include <stdexcept>

#include "engine/core.hpp"
#include "engine/scene/notify.hpp"
#include "engine/scene/prefetch.hpp"
#include "engine/scene/scene_state.hpp"

namespace engine {

SceneObject::SceneObject() {
    transform_.object_ = this;
}

// An object owns its children and components, so deleting one deletes the tree below it. The
// transform is a member and needs no delete.
SceneObject::~SceneObject() {
    for (Transform* child : transform_.children_) {
        delete &child->object();
    }
    for (Component* component : components_) {
        delete component;
    }
}

std::string SceneObject::path() const {
    return transform_.parent_ ? transform_.parent_->object().path() + "/" + name_ : name_;
}

void SceneObject::setLayer(int layer) {
    if (layer < 0 || layer >= layerCount) {
        throw std::out_of_range(fmt::format("there is no layer {}", layer));
    }
    // The new layer is stored before anyone is told, so callbacks already read it. Setting the
    // same layer again tells nobody.
    if (std::exchange(layer_, layer) != layer) {
        Notify::layerChanged(*this);
    }
}

void SceneObject::setActive(bool active) {
    if (std::exchange(activeSelf_, active) == active) {
        return;
    }
    refreshActivity();
    // The parent is told even if an inactive ancestor leaves `active_` as it was, because the
    // child's own flag has changed.
    if (transform_.parent_) {
        Notify::childrenChanged(transform_.parent_->object());
    }
}

Ref<Component> SceneObject::addComponent(const TypeInfo& type) {
    if (!type.derivesFrom(typeOf<Component>())) {
        throw std::invalid_argument(type.name() + " is not a component");
    }
    auto* added = static_cast<Component*>(type.create());
    adopt(added);
    return added;
}

void SceneObject::describe(TypeBuilder<SceneObject>& type) {
    type.property("active", &SceneObject::activeSelf, &SceneObject::setActive)
        .property("layer", &SceneObject::layer, &SceneObject::setLayer)
        .method("setActive", &SceneObject::setActive);
}

// Tries the transform, then the components in order of adding, and then goes up or down. A
// `matches` that keeps answering false turns the search into a visit of everything in range, which
// `findAll` and `forEachInChildren` rely on.
Component* SceneObject::findFirst(FunctionRef<bool(Component&)> matches, Search search) const {
    if (matches(transform_)) {
        return &transform_;
    }
    for (Component* component : components_) {
        if (matches(*component)) {
            return component;
        }
    }
    if (search == Search::Above && transform_.parent_) {
        return transform_.parent_->object().findFirst(matches, search);
    }
    if (search == Search::ActiveBelow || search == Search::AllBelow) {
        for (const Transform* child : transform_.children_) {
            // Looks at the child's own flag rather than `active_`, so the search also works inside
            // a template or below an inactive object. The starting object itself is not tested.
            if (search == Search::AllBelow || child->object().activeSelf_) {
                if (Component* found = child->object().findFirst(matches, search)) {
                    return found;
                }
            }
        }
    }
    return nullptr;
}

void SceneObject::adopt(Component* component) {
    component->object_ = this;
    components_.push_back(component);
    // Comes last, as callbacks run from here may already ask for the component's object or search
    // its list.
    component->createIfDue();
}

void SceneObject::refreshActivity(bool goesLive) {
    // The whole tree changes before any callback runs. Callbacks may come back here, so each call
    // works on its own stretch of one list.
    std::vector<Component*>& changed = shared<SceneState>().changedComponents;
    // A nested call appends behind the stretch in use and trims back to where it began: if the
    // outer one covers 0 to 4, the inner starts at 5. Indexes are used because the list may move
    // when it grows.
    const std::size_t first = changed.size();
    spreadActivity(!transform_.parent_ || transform_.parent_->object().active_, changed, goesLive);
    const std::size_t end = changed.size();
    for (std::size_t i = first; i < end; ++i) {
        prefetchAhead(changed, i, end,
                      [](const Component& ahead) { return &ahead.object_->active_; });
        changed[i]->createIfDue();
    }
    changed.resize(first);
}

void SceneObject::spreadActivity(bool parentActive, std::vector<Component*>& changed,
                                 bool goesLive) {
    if (goesLive) {
        template_ = false;
    }
    const bool active = parentActive && activeSelf_ && !template_ && !ending_;
    if (active != active_) {
        active_ = active;
        // RoutineRunner compares this count with the one at a routine's start, so switching off
        // and on again between two passes still ends the routine.
        deactivations_ += active ? 0 : 1;
        changed.insert(changed.end(), components_.begin(), components_.end());
    } else if (!goesLive) {
        // A child depends on its parent only through `active`, so an unchanged node ends the walk:
        // if A is switched off above B, which was off already, nothing below B is visited. A tree
        // going live is walked to the end, since each node must lose its template flag.
        return;
    }
    const SlotVector<Transform*>& children = transform_.children_;
    for (std::size_t i = 0; i < children.size(); ++i) {
        prefetchChildren(children, i);
        children[i]->object().spreadActivity(active, changed, goesLive);
    }
}

// With `lookAhead` at 24, index 0 asks for child 24, the object of child 12, the component list of
// child 6 and the components of child 3. Each distance has its own bounds check, so short lists
// just skip the far requests.
void SceneObject::prefetchChildren(const SlotVector<Transform*>& children, std::size_t index) {
    const std::size_t count = children.size();
    prefetchAhead(children, index, count, [](const Transform& ahead) { return &ahead.object(); });
    // Each step follows a pointer that the one before has brought in, so each looks half as far.
    constexpr std::size_t listsAhead = lookAhead / 4;
    constexpr std::size_t componentsAhead = lookAhead / 8;
    if (index + listsAhead < count) {
        __builtin_prefetch(children[index + listsAhead]->object().components_.data());
    }
    if (index + componentsAhead < count) {
        for (const Component* component : children[index + componentsAhead]->object().components_) {
            __builtin_prefetch(component);
        }
    }
}

ENGINE_REGISTER(SceneObject);

}  // namespace engine
