/*
 * Lets level wiring act on physics bodies and colliders through numbered input ports. Most of
 * these modifiers hold a current target that one input replaces and the others use, so a target
 * has to be authored or sent before commands arrive. Results leave in two ways: some inputs return
 * a value to the asker, others fire an output. The force modifier also works between inputs, on
 * each physics step while it is enabled, and the body set remembers its members to pair them with
 * later arrivals.
 */
#include "logic/bodies/body_operations.hpp"

#include <algorithm>

#include "engine/physics/all.hpp"
#include "foundation/scene/extensions.hpp"

namespace quillon {

namespace {

// Compared with a squared length, so the limit is a force of about 0.0032: (0.003, 0) gives
// 0.000009 and counts as none, (0.004, 0) gives 0.000016 and counts.
constexpr float negligibleForceSquared = 1e-5f;

std::vector<Ref<engine::Collider>> solidCollidersOf(const engine::Body& body) {
    auto colliders = body.componentsInChildren<engine::Collider>();
    // Triggers are left out, so ignoring collisions does not touch them.
    std::erase_if(colliders, [](const auto& collider) { return collider->isTrigger(); });
    return colliders;
}

// Covers each pairing of the solid colliders present now: two on one body and three on the other
// make six calls. Colliders added later are not included.
void passThroughEachOther(const engine::Body& first, const engine::Body& second) {
    const auto others = solidCollidersOf(second);
    for (const auto& collider : solidCollidersOf(first)) {
        for (const auto& other : others) {
            engine::physics::ignoreCollision(*collider, *other);
        }
    }
}

}  // namespace

Value NVRigidbody2DOperations::handleInput(int port, const Value& payload) {
    switch (const auto input = static_cast<In>(port)) {
        case In::TestDynamic:
            // The one query that accepts an empty `rb`, answering NotDynamic; the getters below
            // need a body.
            return fireTrigger(rb && !rb->isKinematic() ? Out::Dynamic : Out::NotDynamic);
        case In::GetScale:
            return rb->transform().localScale();
        case In::GetPosition:
            return rb->position();
        case In::GetAngularVelocity:
            return rb->angularVelocity();
        case In::GetMass:
            return rb->mass();
        default:
            command(input, payload);
            return {};
    }
}

void NVRigidbody2DOperations::command(In input, const Value& payload) {
    switch (input) {
        case In::MoveTo:
            return rb->moveTo(payload.asVector());
        case In::Halt:
            return rb->setVelocity({});
        case In::MakeKinematic:
            return rb->setKinematic(true);
        case In::MakeDynamic:
            return rb->setKinematic(false);
        case In::SetVelocity:
            return rb->setVelocity(payload.asVector());
        case In::SendVelocity:
            // Sends the velocity out through a port, unlike the getters, which return their value
            // to the caller.
            fireTrigger(Out::Velocity, rb->velocity());
            return;
        case In::SetAngularVelocity:
            return rb->setAngularVelocity(payload.asFloat());
        case In::SetAngularDrag:
            return rb->setAngularDrag(payload.asFloat());
        case In::SetPosition:
            return rb->setPosition(payload.asVector());
        case In::WeldTo:
            return weldTo(payload.asObject<engine::Body>());
        case In::Wake:
            return rb->wake();
        case In::Deactivate:
            return rb->object().setActive(false);
        case In::Activate:
            return rb->object().setActive(true);
        case In::SetMass:
            return rb->setMass(payload.asFloat());
        case In::Simulate:
            return rb->setSimulated(true);
        case In::StopSimulating:
            return rb->setSimulated(false);
        default:
            // A port not listed above replaces the body. An empty payload clears it and fires
            // nothing; otherwise the new body's position is reported at once.
            rb = payload.asObject<engine::Body>();
            if (rb) {
                fireTrigger(Out::Position, rb->position());
            }
    }
}

void NVRigidbody2DOperations::weldTo(const Ref<engine::Body>& other) {
    // A new joint is added at each call, so welding to a second body keeps the first weld.
    const auto joint = rb->addComponent<engine::FixedJoint>();
    joint->setConnectedBody(other);
    OrvexExtensionMethods::configureConnectedAnchor(*joint, *rb);
}

void NVRigidbody2DOperations::describe(engine::TypeBuilder<NVRigidbody2DOperations>& type) {
    type.base<KXModifierPos>().field("rb", &NVRigidbody2DOperations::rb);
}
ENGINE_REGISTER(NVRigidbody2DOperations);

Value NVCollider2DOperations::handleInput(int port, const Value& payload) {
    if (static_cast<In>(port) == In::Branch) {
        // The payload is passed on unchanged, so this can sit in the middle of a chain as a
        // two-way switch.
        fireTrigger(col->isTrigger() ? Out::Trigger : Out::Solid, payload);
    } else {
        col = payload.asObject<engine::Collider>();
    }
    return {};
}

void NVCollider2DOperations::describe(engine::TypeBuilder<NVCollider2DOperations>& type) {
    type.base<KXModifierPos>().field("col", &NVCollider2DOperations::col);
}
ENGINE_REGISTER(NVCollider2DOperations);

Value NVRigidbody2DForce::handleInput(int port, const Value& payload) {
    if (static_cast<In>(port) == In::SetForce) {
        force = payload.asVector();
    } else {
        rb = payload.asObject<engine::Body>();
    }
    // Worked out again after either input, so force and body may arrive in any order. Clearing the
    // body or sending a force near zero stops the physics steps.
    setEnabled(rb && engine::lengthSquared(force) > negligibleForceSquared);
    return {};
}

void NVRigidbody2DForce::eachPhysicsStep() {
    // The body can disappear after the last input, while this modifier is still enabled.
    if (rb) {
        rb->addForce(force);
    }
}

void NVRigidbody2DForce::describe(engine::TypeBuilder<NVRigidbody2DForce>& type) {
    type.base<KXModifierPos>()
        .field("force", &NVRigidbody2DForce::force)
        .field("rb", &NVRigidbody2DForce::rb);
}
ENGINE_REGISTER(NVRigidbody2DForce);

Value NVRigidbody2dHashset::handleInput(int port, const Value& payload) {
    if (static_cast<In>(port) != In::Add) {
        return {};
    }
    engine::Body& added = *payload.asObject<engine::Body>();
    // Members destroyed since the last addition are dropped first, because the pairing loop
    // dereferences each remaining one.
    std::erase_if(members_, [](const auto& member) { return !member; });
    // A body already in the set was paired when it came in, so a repeat changes nothing.
    if (std::ranges::find(members_, &added, &Ref<engine::Body>::get) != members_.end()) {
        return {};
    }
    if (ignoreCollisionBetweenObjects) {
        // Pairing just the newcomer is enough: adding C to A and B treats C with A and C with B,
        // and A with B was done earlier. The flag is read at each addition, so switching it on
        // later does not reach back to existing pairs.
        for (const auto& member : members_) {
            passThroughEachOther(added, *member);
        }
    }
    // Added after the loop so that the body is not paired with itself.
    members_.emplace_back(added);
    return {};
}

void NVRigidbody2dHashset::describe(engine::TypeBuilder<NVRigidbody2dHashset>& type) {
    type.base<KXModifierPos>().field("ignoreCollisionBetweenObjects",
                                     &NVRigidbody2dHashset::ignoreCollisionBetweenObjects);
}
ENGINE_REGISTER(NVRigidbody2dHashset);

Value NVRigidbodyToTransform::handleInput(int port, const Value& payload) {
    const auto input = static_cast<In>(port);
    if (input != In::ToBody && input != In::ToTransform) {
        return {};
    }
    // Any component will do as the starting point, since the body or transform is looked up from
    // it. An empty payload fires nothing.
    const auto given = payload.asObject<engine::Component>();
    if (given && input == In::ToBody) {
        fireTrigger(Out::Body, given->component<engine::Body>());
    } else if (given) {
        fireTrigger(Out::Transform, given->transform());
    }
    return {};
}
ENGINE_REGISTER(NVRigidbodyToTransform);

}  // namespace quillon
