/*
 * Two ways to make a body follow something in each physics step: by velocity alone, or by setting
 * its place on a carrier as well.
 */
#include "physics/body_followers.hpp"

#include "engine/physics/all.hpp"

namespace quillon {

void KXPhysicalFollower::eachPhysicsStep() {
    if (target) {
        // Covers the whole gap in one step: 0.1 units at a step of 0.02 s gives a speed of 5.
        rb->setVelocity((Vec2(target->position()) - rb->position()) / engine::time::delta());
    }
}

void KXPhysicalFollower::describe(engine::TypeBuilder<KXPhysicalFollower>& type) {
    type.field("target", &KXPhysicalFollower::target).field("rb", &KXPhysicalFollower::rb);
}
ENGINE_REGISTER(KXPhysicalFollower);

void KXRigidbody2DChild::setTarget(engine::Body* carrier) {
    setEnabled(carrier != nullptr);
    target = carrier;
    rb->setInterpolated(carrier && carrier->interpolated());
    if (carrier) {
        // Taken from the present position, so the rider does not jump when it is attached.
        localPosition = carrier->transform().inverseTransformPoint(engine::toVec3(rb->position()));
    } else {
        rb->setVelocity({});
    }
}

void KXRigidbody2DChild::eachPhysicsStep() {
    // Covers a carrier that vanished without a call to `setTarget`.
    if (!target) {
        setEnabled(false);
    } else if (target->isAwake()) {
        const Vec2 seat = target->worldPoint(localPosition);
        rb->setPosition(seat);
        // The velocity at the seat, not at the carrier's centre, so a spinning carrier also swings
        // its rider.
        rb->setVelocity(target->velocityAt(seat));
    }
}

void KXRigidbody2DChild::describe(engine::TypeBuilder<KXRigidbody2DChild>& type) {
    type.field("rb", &KXRigidbody2DChild::rb)
        .field("target", &KXRigidbody2DChild::target)
        .field("localPosition", &KXRigidbody2DChild::localPosition);
}
ENGINE_REGISTER(KXRigidbody2DChild);

}  // namespace quillon
