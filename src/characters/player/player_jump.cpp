/*
 * Picks the clip for each take-off and limits steering in the air. Each update stamps the time,
 * and the next take-off compares itself with that stamp to tell a bounce from a jump off the
 * ground.
 */
#include "characters/player/player_jump.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "characters/controller.hpp"
#include "characters/player/player_rules.hpp"
#include "engine/physics/body.hpp"

namespace quillon {

namespace {

/// A take-off this soon after he was last in the air is one from mid-air.
constexpr float midAirGap = 0.07f;

}  // namespace

void KXCharacter2JumpAction::startJumpAnim() {
    // Clip 0 is valid, so -1 stands for none. The exchange clears the request as it is used.
    if (nextJumpAnim >= 0) {
        animController().setCurrentAnimId(std::exchange(nextJumpAnim, -1));
        return;
    }
    // If the last update was at 10.00, a take-off at 10.05 gets the special group and one at 10.10
    // the default.
    const bool fromMidAir = engine::time::now() < lastActiveTime_ + midAirGap;
    animController().setCurrentGroup(fromMidAir ? specialJumpAnimGroup : defaultJumpAnimGroup);
}

bool KXCharacter2JumpAction::update() {
    lastActiveTime_ = engine::time::now();
    return NVJumpAction::update();
}

void KXCharacter2JumpAction::walkOnAir() {
    if (KXCharacter::isAirMoveAllowed(rb().velocity(), airWalkVelocity)) {
        NVJumpAction::walkOnAir();
    } else {
        allow0Target_ = false;
    }
}

void KXCharacter2JumpAction::cancel() {
    controller().resetTurnTime();
}

void KXCharacter2JumpAction::describe(engine::TypeBuilder<KXCharacter2JumpAction>& type) {
    type.base<NVJumpAction>().field("specialJumpAnimGroup",
                                    &KXCharacter2JumpAction::specialJumpAnimGroup);
}
ENGINE_REGISTER(KXCharacter2JumpAction);

}  // namespace quillon
