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
    return startIf(amount > deadZone);
}

void NVFloatAction::doActionForced() {
    animController().setCurrentGroup(animGroup);
}

bool NVFloatAction::update() {
    if (amount <= deadZone) {
        cancel();
        return false;
    }
    NVWalkForceCalculations::AddForceToTarget(rb(), character->walkSpeed, {},
                                              controller().walkForce, amount, feet().groundNormal);
    character->look(feet().groundNormal.y * character->walkSpeed);
    return true;
}

void NVFloatAction::cancel() {
    controller().stop();
}

Value NVFloatAction::handleInput(int port, const Value& payload) {
    if (port == xPort) {
        dir.x = payload.asFloat();
    } else if (port == yPort) {
        dir.y = payload.asFloat();
    } else {
        dir = payload.asVector();
    }
    amount = glm::length(dir);
    if (amount > deadZone) {
        feet().groundNormal = Vec2(-dir.y, dir.x) / amount;
    }
    return {};
}

void NVFloatAction::describe(engine::TypeBuilder<NVFloatAction>& type) {
    type.base<NVWalkingCharacterAction>().field("animGroup", &NVFloatAction::animGroup);
}
ENGINE_REGISTER(NVFloatAction);

}  // namespace quillon
