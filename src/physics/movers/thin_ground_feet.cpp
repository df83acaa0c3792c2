/*
 * Feet that can stand on thin ledges and drop through them. `rayControl` replaces the plain ray:
 * `findGround` casts through the subclass's `probe`, and a hit on thin ground is held by impulses
 * from `restOn`, while solid ground just renews the grace. `NVFeetPlus` probes with a ray and
 * pauses while body and ground sleep; `NVThickMover` probes with a circle.
 */
#include "physics/movers/thin_ground_feet.hpp"

#include "engine/physics/all.hpp"

namespace quillon {

namespace {

constexpr float extraCheckKeptPerStep = 0.95f;
constexpr float hoverGain = 20.0f;
constexpr float dropWindow = 0.1f;  // After the ground was last touched.
constexpr float dropTime = 0.3f;

}  // namespace

bool ThinGroundFeet::isThin(const engine::Collider& collider) const {
    return thinGroundLayerMask.contains(collider.layer());
}

bool ThinGroundFeet::goDown() {
    // `lastGroundTime_` already lies 0.07 ahead of the last renewal, so a drop stays possible for
    // about 0.17 seconds after it.
    if (!isGroundThin || engine::time::now() >= lastGroundTime_ + dropWindow) {
        return false;
    }
    forceOnAir(dropTime);
    // A probe that still started high above the feet could find the ledge just left.
    extraCheck = 0.0f;
    return true;
}

void ThinGroundFeet::rayControl() {
    const engine::RayHit hit = findGround();
    if (!isGround(hit)) {
        return;
    }
    isGroundThin = isThin(*hit.collider);
    // `restOn` applies impulses, and the short circuit keeps it from running on solid ground. If
    // it declines, a new ledge is ignored, while the ledge already stood on still counts for this
    // step, without new grace.
    if (!isGroundThin || restOn(hit)) {
        setLastGroundTime();
    } else if (hit.collider != GroundCollider) {
        return;
    }
    GroundCollider = hit.collider;
    groundNormal = hit.normal;
    onGround_ = true;
}

engine::RayHit ThinGroundFeet::findGround() {
    const float step = engine::time::delta();
    const float fall = alterCheckDistanceWithSpeed ? -rb->velocity().y * step : 0.0f;
    // Falling at 20 with a step of 0.02 gives 0.4; once the fall stops, this shrinks to 0.38,
    // 0.361 and so on. A fast body thus still finds a ledge that it crossed within a step.
    extraCheck = std::max({extraCheck * extraCheckKeptPerStep, fall, 0.0f});

    const Vec2 up = tr->up();
    // Start and length grow by the same amount, so the probe still ends `checkDistance` below the
    // feet.
    Vec2 origin = worldFeetPosition() + up * extraCheck;
    if (const Ref<engine::Body> ground = GroundBody()) {
        // Follows a moving platform by the distance it covers in a step.
        origin += ground->velocity() * step;
    }

    // A ledge that the feet are passing through must not count.
    const bool hitFromInside = engine::physics::castsHitFromInside();
    engine::physics::setCastsHitFromInside(false);
    engine::RayHit hit = probe(origin, -up, checkDistance + extraCheck);
    // The setting is shared with other casts, so the old value is put back.
    engine::physics::setCastsHitFromInside(hitFromInside);
    return hit;
}

bool ThinGroundFeet::restOn(const engine::RayHit& hit) {
    const Vec2 velocity = rb->velocity();
    const Vec2 pull = engine::physics::gravity() * engine::time::delta() * rb->gravityScale();
    const Vec2 groundVelocity = hit.body ? hit.body->velocityAt(hit.point) : Vec2();
    // A body that still moves up from the ground after this step's gravity, as in a jump, must not
    // be caught.
    if (groundVelocity.y <= velocity.y + pull.y) {
        return false;
    }

    const float friction = material ? material->friction : engine::defaultFriction;
    // Friction can change the sideways speed by at most this much in a step. With the standing
    // collider off it is zero, and the body slides freely.
    const float grip = groundColliderEnabled() ? friction * std::abs(pull.y) : 0.0f;
    const Vec2 slip = groundVelocity - velocity;
    // With `checkDistance` 0.4 and no extra, rest is at 0.2. There gravity is cancelled in full;
    // at 0.22 the share is 0.05 and gravity acts unopposed; at 0.18 the lift is twice gravity.
    const float aboveRest =
        (hit.distance - checkDistance * bottomPointRate) / (checkDistance + extraCheck);
    const Vec2 change =
        Vec2(engine::clamp(slip.x, -grip, grip), slip.y) - pull * (1.0f - hoverGain * aboveRest);

    const bool yields = hit.body && !hit.body->isKinematic();
    // The smaller mass keeps a heavy body from flinging a light plank away.
    const Vec2 impulse = change * (yields ? std::min(hit.body->mass(), rb->mass()) : rb->mass());
    if (yields && pushesThinGround()) {
        // The opposite impulse acts at the point of contact, so it can also turn the ground.
        hit.body->addImpulseAt(-impulse, hit.point);
    }
    rb->addImpulse(impulse);
    return true;
}

void ThinGroundFeet::describe(engine::TypeBuilder<ThinGroundFeet>& type) {
    type.base<NVFeet>()
        .field("thinGroundLayerMask", &ThinGroundFeet::thinGroundLayerMask)
        .field("material", &ThinGroundFeet::material)
        .field("alterCheckDistanceWithSpeed", &ThinGroundFeet::alterCheckDistanceWithSpeed);
}

void NVFeetPlus::fixedUpdate(bool updateRotation) {
    const Ref<engine::Body> ground = GroundBody();
    // Both must be asleep, since ground that wakes may move away from under the body.
    if (sleeping_ && !rb->isAwake() && !(ground && ground->isAwake())) {
        if (onGround_) {
            // Without this the grace would run out during a long sleep.
            setLastGroundTime();
        }
        return;
    }
    // Becomes true in the first step that finds the body asleep, which skips the probe as well.
    // Coming here with it already set means that something woke, so it is cleared and probing
    // resumes.
    sleeping_ = !sleeping_ && !rb->isAwake();
    if (!sleeping_) {
        NVFeet::fixedUpdate(updateRotation);
    }
}

bool NVFeetPlus::canSleep() const {
    return glm::length(rb->velocity()) <= engine::physics::linearSleepTolerance &&
           std::abs(rb->angularVelocity()) <= engine::physics::angularSleepTolerance;
}

engine::RayHit NVFeetPlus::probe(Vec2 origin, Vec2 direction, float length) const {
    return engine::physics::raycast(origin, direction, length, WalkLayerMask());
}

void NVFeetPlus::describe(engine::TypeBuilder<NVFeetPlus>& type) {
    type.base<ThinGroundFeet>().field("addForceToThinGround", &NVFeetPlus::addForceToThinGround);
}
ENGINE_REGISTER(NVFeetPlus);

engine::RayHit NVThickMover::probe(Vec2 origin, Vec2 direction, float length) const {
    // `thickness` is the full width, hence the half as radius. The circle also touches ledges
    // beside the centre line, and reaches that radius past the end of the cast.
    return engine::physics::circleCast(origin, thickness / 2.0f, direction, length,
                                       WalkLayerMask());
}

void NVThickMover::describe(engine::TypeBuilder<NVThickMover>& type) {
    type.base<ThinGroundFeet>().field("thickness", &NVThickMover::thickness);
}
ENGINE_REGISTER(NVThickMover);

}  // namespace quillon
