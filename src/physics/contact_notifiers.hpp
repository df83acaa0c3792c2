#pragma once

#include "foundation/core.hpp"

namespace quillon {

// Each of these passes one kind of its object's physics events on to a callback that code sets.

class FixedUpdateNotifier : public engine::Component {
public:
    Callback<> onFixedUpdate;

private:
    void eachPhysicsStep() override { onFixedUpdate(); }
};

class Collision2DNotifier : public engine::Component {
public:
    Callback<void(const engine::Collision&)> CollisionStayAction;

private:
    void whenCollisionStayed(const engine::Collision& collision) override {
        CollisionStayAction(collision);
    }
};

class CollisionEnter2DNotifier : public engine::Component {
public:
    Callback<void(const engine::Collision&)> CollisionEnterAction;

private:
    void whenCollisionEntered(const engine::Collision& collision) override {
        CollisionEnterAction(collision);
    }
};

class Trigger2DNotifier : public engine::Component {
public:
    Callback<void(engine::Collider&)> TriggerStayAction;

protected:
    void whenTriggerStayed(engine::Collider& other) override { TriggerStayAction(other); }
};

class Trigger2DEnterExitNotifier : public engine::Component {
public:
    Callback<void(engine::Collider&)> TriggerEnterAction;
    Callback<void(engine::Collider&)> TriggerExitAction;

protected:
    void whenTriggerEntered(engine::Collider& other) override { TriggerEnterAction(other); }
    void whenTriggerExited(engine::Collider& other) override { TriggerExitAction(other); }
};

/// Passes physics events on to a described method of `target`. Without a target, or when it has no
/// such method, nothing happens.
class NamedMethodNotifier : public engine::Component {
public:
    std::string methodName;
    Ref<engine::Object> target;

    static void describe(engine::TypeBuilder<NamedMethodNotifier>& type);

protected:
    void notify(std::initializer_list<Value> arguments) const;

private:
    /// The method found on `target` at an earlier event. Good while `target` is still the object
    /// it was found on, which a Ref tells even after that object is gone.
    mutable engine::TypeInfo::Found<engine::MethodInfo> method_;
    mutable Ref<engine::Object> foundOn_;
};

/// Calls `method(collider)` for each trigger stay.
class Trigger2DSerializableNotifier : public NamedMethodNotifier {
private:
    void whenTriggerStayed(engine::Collider& other) override;
};

/// Calls `method(collider, entered)`.
class Trigger2DEnterExitSerializableNotifier : public NamedMethodNotifier {
public:
    class Event : public AuthoredEvent<engine::Collider*> {
    public:
        void AddListener(engine::Object& listener, std::string method);
    };

private:
    void whenTriggerEntered(engine::Collider& other) override;
    void whenTriggerExited(engine::Collider& other) override;
};

/// Calls `method(collision, began)`.
class CollisionEnterExitNotifierSerializable : public NamedMethodNotifier {
public:
    Ref<engine::Collider> thisCollider;  ///< When set, the object's other colliders do not count.

    static void describe(engine::TypeBuilder<CollisionEnterExitNotifierSerializable>& type);

private:
    void whenCollisionEntered(const engine::Collision& collision) override;
    void whenCollisionExited(const engine::Collision& collision) override;
    void report(const engine::Collision& collision, bool began) const;
};

/// Calls `method(text)` with the way that a body passes through, as the object faces: for grass
/// and the like that bends aside.
class DoActionOnRbTrigger : public NamedMethodNotifier {
public:
    std::string rightParameter;
    std::string leftParameter;

    static void describe(engine::TypeBuilder<DoActionOnRbTrigger>& type);

private:
    void whenTriggerEntered(engine::Collider& other) override;

    float lastTime_ = 0.0f;
};

}  // namespace quillon
