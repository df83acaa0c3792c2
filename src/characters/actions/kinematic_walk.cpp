/*
 * Moves the character by keeping its own x and writing it to the body, while the physics engine
 * keeps control of y. Ground and air steps both feed accelerate(), which changes vel_, and end in
 * moveBody(). Starting the walk unfreezes the body's x, and arriving on the ground freezes it
 * again.
 */
#include "characters/actions/kinematic_walk.hpp"

#include "characters/walk_force.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

void NVKinematicWalkAction::whenStarted() {
    xpos_ = rb().position().x;
    rb().setFreezeX(true);
}

void NVKinematicWalkAction::doActionForced() {
    rb().setFreezeX(false);
    NVBaseWalkAction::doActionForced();
}

bool NVKinematicWalkAction::updateGroundWalk() {
    if (!feet().onGround()) {
        return false;
    }
    if (arrived(character->walkSpeed)) {
        stopWalk();
        stopVelocity();
        rb().setFreezeX(true);
        return false;
    }
    accelerate(character->walkSpeed, controller().walkForce, feet().groundNormal,
               feet().GroundBody());
    return true;
}

void NVKinematicWalkAction::walkOnAir(float maxVel, float maxForce, bool& /*allow0Target*/) {
    if (!arrived(maxVel)) {
        accelerate(maxVel, maxForce, {0.0f, 1.0f}, nullptr);
        return;
    }
    // A direction command outlives the arrival, while a point is dropped.
    if (!followsDirection()) {
        cancelTarget();
    }
    stopVelocity();
}

void NVKinematicWalkAction::accelerate(float speed, float maxForce, Vec2 groundNormal,
                                       const engine::Body* ground) {
    const GroundMotion motion(vel_, groundNormal, ground, rb().position());
    if (speed == 0.0f) {
        vel_ = {};
    } else {
        vel_ += motion.tangent * (motion.effortToward(speed, steering(), maxForce) * maxForce *
                                  engine::time::delta());
    }
    character->look(speed * steering());
    // The speed is taken relative to the ground, so riding a moving platform does not look like
    // walking.
    controller().updateWalkAnim(std::abs(vel_.x - motion.groundSpeed));
    moveBody();
}

void NVKinematicWalkAction::stopVelocity() {
    vel_.x = 0.0f;
    moveBody();
}

void NVKinematicWalkAction::moveBody() {
    xpos_ += vel_.x * engine::time::delta();
    // xpos_ is the authority for x, so a sideways shift by physics is overwritten. The zero x
    // velocity keeps the engine from adding the step a second time. At 3 units per second and a
    // 0.02 s frame, x grows by 0.06.
    rb().setPosition({xpos_, rb().position().y});
    rb().setVelocity({0.0f, rb().velocity().y});
}

ENGINE_REGISTER(NVKinematicWalkAction);

}  // namespace quillon
