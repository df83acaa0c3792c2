/*
 * Steers a body in any direction by giving the walking force a made-up ground to push along. Input
 * stores a direction and its length, and sets the feet's normal at a right angle to it. The action
 * starts and goes on only while that length is beyond the dead zone.
 */
#include "characters/actions/float_action.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walk_force.hpp"
#include "characters/walking_character.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

namespace {

enum InputPort { xPort = 1, yPort = 2 };

constexpr float deadZone = 0.01f;

}  // namespace

bool NVFloatAction::doAction() {
    return startIf(amount_ > deadZone);
}

void NVFloatAction::doActionForced() {
    animController().setCurrentGroup(animGroup);
}

bool NVFloatAction::update() {
    if (amount_ <= deadZone) {
        // Answering false ends the action without a cancel, so the stop has to be made here.
        cancel();
        return false;
    }
    NVWalkForceCalculations::AddForceToTarget(rb(), character->walkSpeed, {},
                                              controller().walkForce, amount_, feet().groundNormal);
    // The normal's y is the x of the direction, so the character faces the way it is steered.
    character->look(feet().groundNormal.y * character->walkSpeed);
    return true;
}

void NVFloatAction::cancel() {
    controller().stop();
}

Value NVFloatAction::handleInput(int port, const Value& payload) {
    if (port == xPort) {
        dir_.x = payload.asFloat();
    } else if (port == yPort) {
        dir_.y = payload.asFloat();
    } else {
        dir_ = payload.asVector();
    }
    amount_ = glm::length(dir_);
    if (amount_ > deadZone) {
        // A direction of (0.6, 0.8) gives the normal (-0.8, 0.6). Inside the dead zone the old
        // normal stays, which also avoids dividing by zero.
        feet().groundNormal = Vec2(-dir_.y, dir_.x) / amount_;
    }
    return {};
}

void NVFloatAction::describe(engine::TypeBuilder<NVFloatAction>& type) {
    type.base<NVWalkingCharacterAction>().field("animGroup", &NVFloatAction::animGroup);
}
ENGINE_REGISTER(NVFloatAction);

}  // namespace quillon
