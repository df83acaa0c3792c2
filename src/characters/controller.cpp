/*
 * Turns walk requests into motion, facing and clips. The request methods record speed, direction
 * and whether to walk, and each physics step carries that out through stepMotion() and stepWalk().
 * The speed reached picks the walk or idle clip and, together with wall contact, decides whether
 * the ground collider grips. targetTime_ marks the end of a turn clip, and until then the walk and
 * idle clips wait.
 */
#include "characters/controller.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walk_force.hpp"
#include "engine/physics/body.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

void TBCharacterControllerBase::walk(float speed, int group) {
    // Speed is kept without a sign and the direction apart from it: -3 becomes 3 and -1.
    walkWithDirection(std::abs(speed), engine::sign(speed), group);
}

void TBCharacterControllerBase::walkWithDirection(float speed, float newDirection, int group) {
    walkSpeed_ = speed;
    direction_ = newDirection;
    startWalking(group);
}

void TBCharacterControllerBase::startWalking(int group) {
    walking_ = true;
    // A negative group keeps the walk clip of the previous walk.
    if (group >= 0) {
        walkAnimGroup = group;
    }
    // look() stands first because it must flip the facing even when there is no turn clip or
    // animation is held by an action.
    if (look(direction_ > 0.0f) && turnAnimGroup >= 0 && updatesAnimation) {
        animController->setCurrentGroup(turnAnimGroup, true);
        targetTime_ = engine::time::now() + animController->getCurrentAnimsPlayTime();
        // Holds the walk back until the turn clip is over, unless the flag lets both go on
        // together. A hold that is already set stays set.
        turning_ = turning_ || !containsWalkFlag(WalkWhileTurning);
    }
}

void TBCharacterControllerBase::stop(int group) {
    walking_ = false;
    // During a turn the clip is left to finish; if the turn held the walk, stepMotion() changes to
    // idle afterwards.
    if (updatesAnimation && targetTimeReached()) {
        animController->setCurrentGroup(group);
    }
}

void TBCharacterControllerBase::stopSilent() {
    walking_ = false;
    animController->idleAnimIndex = anim_groups::none;
}

void TBCharacterControllerBase::resume(const Walk& walk) {
    // A speed of NaN stands for not walking.
    if (std::isnan(walk.speed)) {
        stop();
    } else {
        walkWithDirection(walk.speed, walk.direction);
    }
}

bool TBCharacterControllerBase::look(bool right) {
    const Vec3 scale = Tr().localScale();
    if ((scale.x > 0.0f) == right) {
        return false;
    }
    // Only the sign changes, so a character scaled to 1.5 keeps its size at -1.5.
    Tr().setLocalScale({-scale.x, scale.y, scale.z});
    return true;
}

bool TBCharacterControllerBase::updateWalkAnim(float speed) {
    const bool blocked = speed < stillSpeedShare * walkSpeed_;
    if (!updatesAnimation || !targetTimeReached()) {
        return blocked;
    }

    const bool idles = blocked && !containsWalkFlag(DontStopWalkAnimationOnBlock);
    const int wanted = idles ? anim_groups::idle : walkAnimGroup;
    const int current = animController->idleAnimIndex;
    // Sets a group only if none is current, if the walk clip runs while blocked, or if another
    // runs while moving. In the other cases the running clip goes on without a restart.
    if (current < 0 || blocked == (current == walkAnimGroup)) {
        animController->setCurrentGroup(wanted);
    }
    if (wanted == walkAnimGroup && !containsWalkFlag(DontAlterWalkAnimationSpeed)) {
        // Starts from the authored speed of the state, so the factor does not build up from step
        // to step: 0.5 at a speed of 4 plays at 2.
        animController->setCurrentAnimSpeed(animController->currentGroup().states.at(0).speed *
                                            speed);
    }
    return blocked;
}

bool TBCharacterControllerBase::isWalkingBlocked() const {
    // Takes the body's own speed, whereas stepWalk() judges by the speed relative to the ground.
    return std::abs(rb().velocity().x) < stillSpeedShare * walkSpeed_;
}

bool TBCharacterControllerBase::targetTimeReached() const {
    return engine::time::now() > targetTime_;
}

void TBCharacterControllerBase::resetTurnTime() {
    // Below zero, so that the strict comparison holds even when the clock reads 0.
    targetTime_ = -0.001f;
}

void TBCharacterControllerBase::startTurnTimer() {
    if (turnAnimGroup >= 0) {
        targetTime_ = engine::time::now() + animController->getOneShotTimeForGroup(turnAnimGroup);
    }
}

void TBCharacterControllerBase::setFlag(int flag, bool set) {
    walkFlags = static_cast<WalkFlag>(set ? walkFlags | flag : walkFlags & ~flag);
}

engine::Body& TBCharacterControllerBase::rb() const {
    return *feet->rb;
}

Ref<engine::Body> TBCharacterControllerBase::rbSafe() const {
    // For callers that may run before the feet or their body are set; rb() needs both.
    return feet ? feet->rb : nullptr;
}

engine::Transform& TBCharacterControllerBase::Tr() const {
    return animController->transform();
}

bool TBCharacterControllerBase::touchingWall(bool onTheRight) const {
    return feet && feet->touchingWall(onTheRight ? NVBaseMover::Right : NVBaseMover::Left);
}

void TBCharacterControllerBase::whenCreated() {
    whenDisabled();
}

void TBCharacterControllerBase::whenDisabled() {
    if (rbSafe() && !containsWalkFlag(DontDisablePhysicsOnDisable)) {
        feet->setGroundColliderEnabled(true);
    }
}

void TBCharacterControllerBase::eachPhysicsStep() {
    if (animController->enabled()) {
        // The ground collider grips, so it comes on only after two steps that want it.
        const bool grip = stepMotion();
        feet->setGroundColliderEnabled(grip && groundColliderEnabled_);
        // Saved after its use above, so the next step compares with this one. Losing the grip
        // takes only a single step.
        groundColliderEnabled_ = grip;
    } else {
        // No walk is stepped in this branch, so the collider does not have to let go.
        feet->setGroundColliderEnabled(true);
    }
    feet->fixedUpdate(updatesRotation());
}

/// Answers whether the ground collider should grip: the body stands on the ground, or walks into
/// something that stops it.
bool TBCharacterControllerBase::stepMotion() {
    // A body outside the simulation counts as grounded, or its walk would never get past the next
    // test.
    const bool grounded = feet->onGround() || !rb().simulated();
    if (walking_ && !grounded) {
        // The request stays set, so the walk goes on by itself after landing. A pending turn waits
        // as well.
        return false;
    }
    if (!turning_) {
        return walking_ ? stepWalk() : grounded;
    }
    if (targetTimeReached()) {
        turning_ = false;
        if (!walking_ && updatesAnimation) {
            animController->setCurrentGroup(anim_groups::idle);
        }
    }
    return grounded;
}

bool TBCharacterControllerBase::stepWalk() {
    if (!rb().simulated()) {
        engine::Transform& body = feet->transform();
        // Without simulation a force would do nothing, so the position is moved directly: 0.02
        // seconds at speed 5 shifts it by 0.1.
        body.setLocalPosition(body.localPosition() +
                              Vec3(engine::time::delta() * walkSpeed_ * direction_, 0.0f, 0.0f));
        return updateWalkAnim(walkSpeed_) && touchingWall(direction_ > 0.0f);
    }

    if (containsWalkFlag(ReturnOnWall) && touchingWall(direction_ > 0.0f)) {
        // Flipped before the force is added, so this same step already pushes away from the wall.
        direction_ = -direction_;
        startWalking(anim_groups::none);
    }
    const float groundSpeed = NVWalkForceCalculations::AddForceToTarget(
        rb(), walkSpeed_, feet->feetPosition, walkForce, direction_, feet->groundNormal,
        Tr().position(), feet->GroundBody(), true);
    // The ground's speed is taken off: a body at 5 on ground moving at 2 animates as 3, and being
    // carried along does not pass for walking.
    const bool blocked = updateWalkAnim(std::abs(rb().velocity().x - groundSpeed));
    // Every walk starts blocked, and the grip outweighs a walk at a small share of the speed:
    // only a wall in the way may hold it.
    return blocked && touchingWall(direction_ > 0.0f);
}

void TBCharacterControllerBase::describe(engine::TypeBuilder<TBCharacterControllerBase>& type) {
    type.field("feet", &TBCharacterControllerBase::feet)
        .field("animController", &TBCharacterControllerBase::animController)
        .field("walkForce", &TBCharacterControllerBase::walkForce)
        .field("walkAnimGroup", &TBCharacterControllerBase::walkAnimGroup)
        .field("turnAnimGroup", &TBCharacterControllerBase::turnAnimGroup)
        .field("walkFlags", &TBCharacterControllerBase::walkFlags)
        .field("updatesAnimation", &TBCharacterControllerBase::updatesAnimation);
}
ENGINE_REGISTER(TBCharacterControllerBase);
ENGINE_REGISTER(TBCharacterController);
ENGINE_REGISTER(TBCharacterControllerForInterpolatedBodies);

}  // namespace quillon
