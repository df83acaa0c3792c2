#pragma once

#include <cstdint>
#include <new>
#include <string>
#include <vector>

#include "engine/scene/object.hpp"
#include "engine/scene/slot_pool.hpp"

namespace engine {

/// What the scheduler reads of a created component on each of its passes. Tickets lie side by side
/// in blocks of the scheduler's, so that a pass over thousands of components reads a few pages
/// instead of a cache line of each component. A ticket outlives its component for as long as a list
/// of the scheduler still holds it, and then its `component` is none.
struct Ticket {
    Component* component = nullptr;
    int createdFrame = 0;
    std::uint8_t ignoredHooks = 0;
    std::uint8_t listedHooks = 0;  ///< The lists that hold it.
    bool running = false;
    bool started = false;
};

/// A behaviour on a scene object.
///
/// Override the callbacks that you need; only those cost anything. They are private here because
/// there is nothing to chain to. A base class of yours that needs chaining makes its own protected.
/// A constructor must not reach outside the component, as templates are constructed too.
class Component : public Object {
public:
    Component() = default;
    Component(const Component&) = delete;
    Component& operator=(const Component&) = delete;
    ~Component() override;

    // From the SlotPool, which keeps the components of a copy together.
    static void* operator new(std::size_t size) { return SlotPool::take(size); }
    static void* operator new(std::size_t size, std::align_val_t alignment) {
        return ::operator new(size, alignment);
    }
    static void operator delete(void* memory, std::size_t size) noexcept {
        SlotPool::give(memory, size);
    }
    static void operator delete(void* memory, std::size_t /*size*/,
                                std::align_val_t alignment) noexcept {
        ::operator delete(memory, alignment);
    }

    SceneObject& object() const { return *object_; }
    Transform& transform() const;
    const std::string& name() const;
    int layer() const;

    bool enabled() const { return enabled_; }
    void setEnabled(bool enabled);
    /// Created, enabled and on an active object: between `whenEnabled` and `whenDisabled`.
    bool isRunning() const { return ticket_ && ticket_->running; }

    // The look-ups of SceneObject, on this component's object.
    template <class T>
    Ref<T> component() const;
    template <class T>
    std::vector<Ref<T>> components() const;
    template <class T>
    Ref<T> componentInChildren(bool includeInactive = false) const;
    template <class T>
    std::vector<Ref<T>> componentsInChildren(bool includeInactive = false) const;
    template <class T>
    Ref<T> componentInParents() const;
    template <class T>
    Ref<T> addComponent() const;

    /// Runs `routine` up to its first wait, and on from there until it ends, this component is
    /// destroyed or its object is deactivated. Disabling does not stop it. Answers its id.
    int startRoutine(Routine routine);
    void stopRoutine(int id);

    std::string logName() const override;
    static void describe(TypeBuilder<Component>& type);

private:
    friend class Notify;
    friend class SceneObject;
    friend class SceneState;
    friend class Scheduler;
    friend class TreeCopier;

    /// Inside instantiate or add-component, with every field set; on an inactive object, at its
    /// first activation. Components further on in the tree have not had theirs yet.
    virtual void whenCreated() {}
    virtual void whenEnabled() {}
    virtual void whenDisabled() {}
    /// Once, before its first frame or step, and only while it is enabled.
    virtual void whenStarted() {}
    /// At the end of the frame in which destruction was asked, if it was ever created.
    virtual void whenDestroyed() {}

    virtual void eachPhysicsStep();
    virtual void eachFrame();
    virtual void afterFrame();
    virtual void drawGui();
    /// `afterFrame` runs from the lowest order to the highest.
    virtual int afterFrameOrder() const { return 0; }

    // The rest also reach disabled components, once created.
    virtual void whenTriggerEntered(Collider& /*other*/) {}
    virtual void whenTriggerStayed(Collider& other);
    virtual void whenTriggerExited(Collider& /*other*/) {}
    virtual void whenCollisionEntered(const Collision& /*collision*/) {}
    virtual void whenCollisionStayed(const Collision& collision);
    virtual void whenCollisionExited(const Collision& /*collision*/) {}
    virtual void whenBecameVisible() {}
    virtual void whenBecameInvisible() {}
    /// The object's UI box changed size.
    virtual void whenResized() {}
    virtual void whenPauseChanged(bool /*paused*/) {}
    virtual void whenFocusChanged(bool /*focused*/) {}
    virtual void whenSceneLoaded() {}

    /// The world placement has changed since it was last read. Only take note here: it comes in
    /// the middle of the write, and not again until the placement has been read.
    virtual void whenMoved();
    /// This object, or one above it, has a new parent.
    virtual void whenReparented() {}
    /// A child came, went, moved in the order or was switched on or off.
    virtual void whenChildrenChanged() {}
    virtual void whenLayerChanged() {}

    void createIfDue();
    void updateRunning();
    void ignoreFromNowOn(std::uint8_t hook);
    std::uint8_t ignoredHooks() const { return ticket_ ? ticket_->ignoredHooks : 0; }

    SceneObject* object_ = nullptr;
    Ticket* ticket_ = nullptr;  ///< From its creation on.
    bool enabled_ = true;
    bool created_ = false;
    bool creating_ = false;
    bool ended_ = false;
};

}  // namespace engine
