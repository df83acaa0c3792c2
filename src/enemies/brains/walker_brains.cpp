/*
 * Steers ground walkers: one turns back at cliffs, one runs from a target above it, and one
 * alternates between walking and waiting. They give orders to the controller only when something
 * has to change, and leave a walk in progress alone. Ground checks come first where a reading in
 * mid-air would mislead.
 */
#include "enemies/brains/walker_brains.hpp"

#include "characters/controller.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/all.hpp"
#include "physics/movers/feet.hpp"

namespace quillon {

namespace {

constexpr float probeHeightShare = 0.3f;
constexpr float probeLength = 2.0f;
constexpr float fartherProbe = 1.5f;

// Shares of the run distance.
constexpr float farEnough = 0.85f;
constexpr float outOfMind = 1.15f;

// Applies to the horizontal speed only.
constexpr float speedKeptOnStopping = 0.2f;

}  // namespace

void NVWCReturnOnCliff::sense() {
    if (!controller().walking() || !feet().onGround()) {
        return;
    }
    const float ahead = checkDistance * engine::sign(controller().currentWalkSpeed());
    // Both probes must find no footing, so a narrow gap doesn't turn it: with checkDistance 1 it
    // looks at 1 and 1.5 ahead.
    if (isCliffAt(ahead) && isCliffAt(ahead * fartherProbe)) {
        // The same walk, at the same share of its speed, the other way.
        const TBCharacterControllerBase::Walk walk = controller().currentWalk();
        controller().walkWithDirection(walk.speed, -walk.direction);
    }
}

bool NVWCReturnOnCliff::isCliffAt(float ahead) const {
    // Starts above the character's position, so that rising ground is still met from above. At
    // height 2 the ray begins 0.6 up and ends 1.4 below.
    const Vec2 origin =
        Vec2(character->tr().position()) + Vec2(ahead, probeHeightShare * character->height);
    const int mask = controller().feet.as<NVFeet>()->WalkLayerMask();
    const engine::RayHit hit = engine::physics::raycast(origin, {0.0f, -1.0f}, probeLength, mask);
    // Ground too steep to stand on counts as a cliff, just like no ground at all.
    return !hit || hit.normal.y < feet().minGroundNormalY;
}

void NVWCReturnOnCliff::describe(engine::TypeBuilder<NVWCReturnOnCliff>& type) {
    type.base<NVWalkingCharacterAction>().field("checkDistance", &NVWCReturnOnCliff::checkDistance);
}
ENGINE_REGISTER(NVWCReturnOnCliff);

bool KXWCRunAwayFromTarget::doAction() {
    const std::optional<float> offset = offsetOfTargetAbove();
    // Begins nearer than update gives up, so the action doesn't flicker on and off at one
    // distance.
    return offset && std::abs(*offset) < runDistance;
}

bool KXWCRunAwayFromTarget::update() {
    const std::optional<float> offset = offsetOfTargetAbove();
    if (!offset || std::abs(*offset) > outOfMind * runDistance) {
        return false;
    }
    // With runDistance 10 it starts within 10, runs until beyond 8.5, then stands facing the
    // target. It runs again if the target comes back within 8.5, and the action ends beyond 11.5.
    const bool safe = std::abs(*offset) > farEnough * runDistance;
    if (safe && controller().walking()) {
        controller().stop();
        character->look(*offset);
    } else if (!safe && !controller().walking()) {
        // The direction is chosen only on setting off; a target that passes overhead doesn't turn
        // a run in progress.
        controller().walk(-engine::sign(*offset) * character->walkSpeed);
    }
    return true;
}

std::optional<float> KXWCRunAwayFromTarget::offsetOfTargetAbove() const {
    if (!character->Target()) {
        return std::nullopt;
    }
    // Measured from its own centre to the target's lowest point, so a target counts only if all of
    // it is at least minHeight up.
    const Vec3 offset = character->Target()->bottom() - character->center();
    return offset.y >= minHeight ? std::optional(offset.x) : std::nullopt;
}

void KXWCRunAwayFromTarget::describe(engine::TypeBuilder<KXWCRunAwayFromTarget>& type) {
    type.base<NVWalkingCharacterAction>()
        .field("minHeight", &KXWCRunAwayFromTarget::minHeight)
        .field("runDistance", &KXWCRunAwayFromTarget::runDistance);
}
ENGINE_REGISTER(KXWCRunAwayFromTarget);

void NVWCSpiderWalk::sense() {
    // When time runs out in the air, the change waits for the landing.
    if (engine::time::now() < endTime_ || !feet().onGround()) {
        return;
    }
    if (state_ == State::walk) {
        enter(State::wait);
        controller().stop();
        // Brakes at once but leaves a fall untouched: (5, -1) becomes (1, -1).
        rb().setVelocity(rb().velocity() * Vec2(speedKeptOnStopping, 1.0f));
    } else {
        enter(State::walk);
        controller().walk(character->walkSpeed * facingSign(*character));
    }
}

void NVWCSpiderWalk::enter(State next) {
    state_ = next;
    // Draws a new length on each change, from the times of the state being entered.
    endTime_ = engine::time::now() + (next == State::walk ? walkState : idleState).randomTime();
}

void NVWCSpiderWalk::StateInfo::describe(engine::TypeBuilder<StateInfo>& type) {
    type.field("maxTime", &StateInfo::maxTime).field("minTime", &StateInfo::minTime);
}

void NVWCSpiderWalk::describe(engine::TypeBuilder<NVWCSpiderWalk>& type) {
    type.base<NVWalkingCharacterAction>()
        .field("walkState", &NVWCSpiderWalk::walkState)
        .field("idleState", &NVWCSpiderWalk::idleState);
}
ENGINE_REGISTER(NVWCSpiderWalk);

}  // namespace quillon
