/*
 * Finds the ground with one ray per step and stretches each hit into a short grace time. A hit
 * pushes `lastGroundTime_` into the future, and the body counts as grounded until then.
 * `rayControl` is virtual, so subclasses can change the search while the grace, the lean and the
 * wall upkeep stay here.
 */
#include "physics/movers/feet.hpp"

#include "engine/physics/all.hpp"
#include "foundation/maths/mathf2.hpp"

namespace quillon {

namespace {

constexpr float leanSharePerStep = 0.1f;

}  // namespace

void NVFeet::setLastGroundTime() {
    lastGroundTime_ = engine::time::now() + groundGraceTime;
}

void NVFeet::forceOnAir(float time) {
    NVBaseMover::forceOnAir(time);
    onGround_ = false;
    // A short call must not cut a longer one that is still running.
    disabledTill_ = std::max(disabledTill_, engine::time::now() + time);
}

void NVFeet::fixedUpdate(bool updateRotation) {
    const float now = engine::time::now();
    // While disabled, neither the ray nor the wall upkeep runs, so the wall flags stay as they
    // were.
    if (disabledTill_ >= now) {
        lastAirTime_ = now;
        return;
    }
    onGround_ = false;
    groundNormal = {0.0f, 1.0f};
    rayControl();
    if (updateRotation) {
        leanToGround();
    }

    // A hit at 2.00 sets the limit to 2.07: a miss at 2.06 is still grounded, one at 2.08 is not.
    if (now < lastGroundTime_) {
        onGround_ = true;
    } else {
        lastAirTime_ = now;
        // An overriding `rayControl` may have set `onGround_` without renewing the grace; its
        // collider is then kept.
        if (!onGround_) {
            GroundCollider = nullptr;
        }
    }
    NVBaseMover::fixedUpdate(updateRotation);
}

void NVFeet::whenStarted() {
    if (rb) {
        // Leaves turning to `leanToGround` instead of to collisions.
        rb->setFreezeRotation(true);
    }
}

void NVFeet::rayControl() {
    const Vec2 origin = worldFeetPosition();
    const engine::RayHit hit =
        engine::physics::raycast(origin, -tr->up(), checkDistance, WalkLayerMask());
    // A probe that starts inside a collider has not found a surface below the feet.
    if (isGround(hit) && !hit.collider->contains(origin)) {
        GroundCollider = hit.collider;
        groundNormal = hit.normal;
        setLastGroundTime();
    }
}

bool NVFeet::isGround(const engine::RayHit& hit) const {
    return hit && !hit.collider->isTrigger() && hit.normal.y > minGroundNormalY;
}

void NVFeet::leanToGround() {
    // Ground that falls to the right has a normal like (0.6, 0.8), which gives about -37 degrees,
    // a clockwise lean.
    const float slope = -std::atan2(groundNormal.x, groundNormal.y) * engine::degreesPerRadian;
    const float gap = Mathf2::normalizeDegree(slope - rb->rotation());
    if (std::abs(gap) > 0.001f) {
        rb->setRotation(rb->rotation() + gap * leanSharePerStep);
    }
}

void NVFeet::describe(engine::TypeBuilder<NVFeet>& type) {
    type.base<NVBaseMover>()
        .field("maxVelocity", &NVFeet::maxVelocity)
        .field("checkDistance", &NVFeet::checkDistance)
        .field("walkLayerMask", &NVFeet::walkLayerMask);
}
ENGINE_REGISTER(NVFeet);

}  // namespace quillon
