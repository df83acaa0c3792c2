/*
 * Turns a walk command, either a direction or a point, into movement on the ground and in the air.
 * steering() and arrived() reduce both kinds to one signed value and one stop test, which the
 * steps share. doAction() starts the walk when the feet are on the ground and there is a target,
 * and update() runs ground steps until stopWalk() clears active_ or a step returns false. In the
 * dynamic walk, ground and air steps share lastPushTime_ and needStopVel_, so a wall met in one
 * affects the other.
 */
#include "characters/actions/walk_action.hpp"

#include "characters/actions/flight.hpp"
#include "characters/walk_force.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/physics.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

namespace {

enum InputPort { walkToPointPort = 1, stopPort = 2, stopDeadPort = 3 };

// The share of horizontal speed that is kept: 10 becomes 0.3.
constexpr float leftAfterBraking = 0.03f;
constexpr float pushSpeedShare = 0.9f;
constexpr float pushLinger = 0.24f;
constexpr float noSteeringAfterWall = 0.2f;
/// Below this share of the walking speed, friction does the stopping.
constexpr float brakeThreshold = 0.1f;
// How long a jump to a point keeps the feet off the ground.
constexpr float takeOffTimeUpward = 0.25f;
constexpr float takeOffTimeDownward = 0.35f;

}  // namespace

void NVBaseWalkAction::whenCreated() {
    stopWalk();
}

bool NVBaseWalkAction::hasTarget() const {
    return !std::isnan(targetx());
}

bool NVBaseWalkAction::pointsTo(bool left) const {
    if (!hasTarget()) {
        return false;
    }
    if (followsDirection()) {
        // An input inside the dead zone points to neither side: 0.05 gives false for both, while
        // -0.5 gives true for left only.
        return std::abs(targetx()) >= MIN_INPUT && (targetx() < 0.0f) == left;
    }
    return (targetx() < character->center().x) == left;
}

bool NVBaseWalkAction::walkToTarget(const WalkArgs& command) {
    walkTarget = command;
    return true;
}

void NVBaseWalkAction::setWalkInput(float input) {
    walkTarget.type = walkType::direction;
    setTargetx(input);
}

void NVBaseWalkAction::cancelTarget() {
    walkTarget.type = walkType::air;
    setTargetx(engine::notSet);
}

void NVBaseWalkAction::stopWalk() {
    cancelTarget();
    active_ = false;
    controller().stop();
}

bool NVBaseWalkAction::targetReached(float relative, float step) {
    return std::isnan(relative) || std::abs(relative) < step;
}

float NVBaseWalkAction::steering() const {
    if (!hasTarget()) {
        return 0.0f;
    }
    // A point 5 units away gives the full input 1, and one 0.3 away gives 0.3, which eases the
    // approach.
    const float relative = followsDirection() ? targetx() : targetx() - character->bottom().x;
    return engine::clamp(relative, -1.0f, 1.0f);
}

// A point counts as reached once one frame's travel covers the rest: at speed 5 and a 0.02 s
// frame, closer than 0.1. A direction counts as reached inside its dead zone.
bool NVBaseWalkAction::arrived(float speed) const {
    return !hasTarget() ||
           targetReached(steering(),
                         followsDirection() ? MIN_INPUT : speed * engine::time::delta());
}

bool NVBaseWalkAction::updateGroundWalk(float input) {
    setWalkInput(input);
    return updateGroundWalk();
}

bool NVBaseWalkAction::doAction() {
    return startIf(feet().onGround() && hasTarget());
}

void NVBaseWalkAction::doActionForced() {
    active_ = true;
    controller().updatesAnimation = true;
}

bool NVBaseWalkAction::update() {
    return active_ && updateGroundWalk();
}

Value NVBaseWalkAction::handleInput(int port, const Value& payload) {
    if (port == walkToPointPort) {
        walkTarget.type = walkType::target;
        walkTarget.pos = payload.asVector();
        return std::abs(walkTarget.pos.x - character->bottom().x) / character->walkSpeed;
    }
    if (port != stopPort && port != stopDeadPort) {
        setWalkInput(payload.asFloat());
        return {};
    }

    // The target goes before the interruption, because while it is set doAction() could start the
    // walk again.
    cancelTarget();
    if (port == stopDeadPort) {
        stopVelocityImmediate();
    }
    if (activeAction()) {
        character->interrupCurrentAction();
    }
    return {};
}

void NVBaseWalkAction::describe(engine::TypeBuilder<NVBaseWalkAction>& type) {
    type.base<KXBaseCharacter2Action>().field("walkAnimGroup", &NVBaseWalkAction::walkAnimGroup);
}

void NVWalkAction::doActionForced() {
    NVBaseWalkAction::doActionForced();
    needStopVel_ = true;
}

bool NVWalkAction::updateGroundWalk() {
    if (!feet().onGround()) {
        return false;
    }
    if (arrived(character->walkSpeed)) {
        arriveOnGround();
        return false;
    }

    needStopVel_ = true;
    const float now = engine::time::now();
    if (feet().touchingWall(steering() > 0.0f ? NVBaseMover::FullRight : NVBaseMover::FullLeft)) {
        lastPushTime_ = now;
    }
    // Pushing outlasts the contact by 0.24 s, so a brief gap does not switch the animation.
    // Meanwhile an input of 1 becomes 0.9.
    const bool pushing = now < lastPushTime_ + pushLinger;
    const float direction = steering() * (pushing ? pushSpeedShare : 1.0f);
    if (direction != controller().WalkDirection()) {
        controller().walkWithDirection(character->walkSpeed, direction,
                                       pushing ? pushAnimGroup : walkAnimGroup);
    }
    return true;
}

void NVWalkAction::arriveOnGround() {
    if (followsDirection()) {
        // Brakes once for each time that needStopVel_ is set, so an idle direction command does
        // not cancel speed that the body gains later. The command itself stays.
        if (std::exchange(needStopVel_, false)) {
            stopVelocityOnGround();
        }
        return;
    }
    stopWalk();
    // Taking over the ground's velocity lets the character rest on a moving platform instead of
    // sliding.
    if (const Ref<engine::Body> ground = feet().GroundBody()) {
        rb().setVelocity(ground->velocity());
    } else {
        stopVelocityOnAir();
    }
}

void NVWalkAction::walkOnAir(float maxVel, float maxForce, bool& allow0Target) {
    const bool reached = arrived(maxVel);
    // No force is applied within 0.2 s of a wall contact, or on arrival while allow0Target is
    // still false. A point target is dropped in both cases, even if the wall stopped the character
    // short of it.
    if (engine::time::now() - lastPushTime_ < noSteeringAfterWall || (reached && !allow0Target)) {
        if (!followsDirection()) {
            cancelTarget();
            stopVelocityOnAir();
        }
        return;
    }

    float direction = steering();
    if (reached) {
        needStopVel_ = true;
    } else {
        allow0Target = true;
        if (controller().touchingWall(direction >= 0.0f)) {
            lastPushTime_ = engine::time::now();
            direction = 0.0f;
        } else {
            needStopVel_ = false;
        }
    }
    NVWalkForceCalculations::AddForceToTarget(rb(), maxVel, {}, maxForce, direction);
}

void NVWalkAction::stopVelocityOnAir() {
    rb().setVelocity(rb().velocity() * Vec2(leftAfterBraking, 1.0f));
}

void NVWalkAction::stopVelocityOnGround() {
    const Ref<engine::Body> ground = feet().GroundBody();
    const float groundSpeed = ground ? ground->velocityAt(rb().position()).x : 0.0f;
    const Vec2 velocity = rb().velocity();
    // At walking speed 5 the threshold is 0.5: on ground moving at 2, a body at 3 is set to 2,
    // while one at 2.4 is left to friction.
    if (std::abs(groundSpeed - velocity.x) > brakeThreshold * character->walkSpeed) {
        rb().setVelocity({groundSpeed, velocity.y});
    }
    controller().stop();
}

void NVWalkAction::stopVelocityImmediate() {
    if (feet().onGround()) {
        stopVelocityOnGround();
    } else {
        stopVelocityOnAir();
    }
}

float NVWalkAction::JumpToTarget(NVWalkingGameCharacter& jumper, Vec3 target, float xVelocity) {
    engine::Body& body = jumper.controller->rb();
    const Vec2 offset = target - jumper.bottom();
    // The offset starts at the feet, and gravity includes the body's own scale, so the arc matches
    // the fall that follows. Changing the scale in flight would move the landing point.
    const Flight flight =
        Flight::to(offset, xVelocity, engine::physics::gravity().y * body.gravityScale());
    body.setVelocity(flight.velocity);
    jumper.controller->feet->forceOnAir(offset.y > 0.0f ? takeOffTimeUpward : takeOffTimeDownward);
    return flight.time;
}

void NVWalkAction::describe(engine::TypeBuilder<NVWalkAction>& type) {
    type.base<NVBaseWalkAction>().field("pushAnimGroup", &NVWalkAction::pushAnimGroup);
}
ENGINE_REGISTER(NVWalkAction);

}  // namespace quillon
