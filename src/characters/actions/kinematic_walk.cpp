#include "characters/actions/kinematic_walk.hpp"

#include "characters/walk_force.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

void NVKinematicWalkAction::whenStarted() {
    _xpos = rb().position().x;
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
    if (!followsDirection()) {
        cancelTarget();
    }
    stopVelocity();
}

void NVKinematicWalkAction::accelerate(float speed, float maxForce, Vec2 groundNormal,
                                       const engine::Body* ground) {
    const GroundMotion motion(_vel, groundNormal, ground, rb().position());
    if (speed == 0.0f) {
        _vel = {};
    } else {
        _vel += motion.tangent *
                (motion.effortToward(speed, steering()) * maxForce * engine::time::delta());
    }
    character->look(speed * steering());
    controller().updateWalkAnim(std::abs(_vel.x - motion.groundSpeed));
    moveBody();
}

void NVKinematicWalkAction::stopVelocity() {
    _vel.x = 0.0f;
    moveBody();
}

void NVKinematicWalkAction::moveBody() {
    _xpos += _vel.x * engine::time::delta();
    rb().setPosition({_xpos, rb().position().y});
    rb().setVelocity({0.0f, rb().velocity().y});
}

ENGINE_REGISTER(NVKinematicWalkAction);

}  // namespace quillon
