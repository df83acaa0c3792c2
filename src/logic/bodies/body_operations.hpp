#pragma once

#include <vector>

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Keeps a body, and moves, switches or asks it on command.
class NVRigidbody2DOperations : public KXModifierPos {
public:
    enum class In {
        SetBody = 0,
        MoveTo = 1,
        Halt = 2,
        MakeKinematic = 3,
        MakeDynamic = 4,
        SetVelocity = 5,
        SendVelocity = 6,
        SetAngularVelocity = 7,
        TestDynamic = 8,
        GetScale = 9,
        SetAngularDrag = 10,
        SetPosition = 11,
        GetPosition = 12,
        WeldTo = 13,
        GetAngularVelocity = 14,
        Wake = 15,
        Deactivate = 16,
        Activate = 17,
        GetMass = 18,
        SetMass = 19,
        Simulate = 20,
        StopSimulating = 21,
    };
    enum class Out { Position, Velocity, NotDynamic, Dynamic };

    Ref<engine::Body> rb;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVRigidbody2DOperations>& type);

private:
    void command(In input, const Value& payload);
    void weldTo(const Ref<engine::Body>& other);
};

/// Keeps a collider, and sends a payload one way or the other by whether that is a trigger.
class NVCollider2DOperations : public KXModifierPos {
public:
    enum class In { SetCollider, Branch };
    enum class Out { Trigger, Solid };

    Ref<engine::Collider> col;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVCollider2DOperations>& type);
};

/// Pushes a body steadily, from the first input that leaves it with both a body and a force.
class NVRigidbody2DForce : public KXModifierPos {
public:
    enum class In { SetBody, SetForce };

    Vec3 force;
    Ref<engine::Body> rb;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVRigidbody2DForce>& type);

private:
    void whenCreated() override { setEnabled(false); }
    void eachPhysicsStep() override;
};

/// A set of bodies, which can be made to pass through one another.
class NVRigidbody2dHashset : public KXModifierPos {
public:
    enum class In { Add };

    bool ignoreCollisionBetweenObjects = false;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVRigidbody2dHashset>& type);

private:
    std::vector<Ref<engine::Body>> members_;
};

/// Turns any component into the body or the transform of its object.
class NVRigidbodyToTransform : public KXModifierPos {
public:
    enum class In { ToBody, ToTransform };
    enum class Out { Body, Transform };

    Value handleInput(int port, const Value& payload) override;
};

}  // namespace quillon
