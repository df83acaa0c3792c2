/*
 * Runs a character while it is off the ground, steering it and choosing the frame of its jump clip
 * from its vertical speed. Polling starts it when the feet lose the ground, and each update either
 * ends it on landing or steers and refreshes the clip. The direction comes from the walk action,
 * and listeners hear of the take-off and the landing.
 */
#include "characters/actions/jump_action.hpp"

#include <algorithm>

#include "animation/controllers/animation_controller.hpp"
#include "characters/actions/walk_action.hpp"
#include "characters/player/player_rules.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

namespace {

constexpr int jumpToPointPort = 1;
/// For so long after the take-off, letting go of the direction does not brake.
constexpr float freeFlightTime = 0.5f;
// Short of 1, so that even a long fall does not bring the clip to its end.
constexpr float lastProgress = 0.98f;

}  // namespace

bool NVJumpAction::doAction() {
    return startIf(!feet().onGround());
}

void NVJumpAction::doActionForced() {
    // The order matters: the start speed is needed to place the clip, and the clip's name can be
    // noted only once its group is set.
    resetJump();
    startJumpAnim();
    selectedAnim_ = animController().currentAnimName();
    lastGroundLocation = rb().position();
    updateAnim();
}

void NVJumpAction::resetJump() {
    jumpStartVel_ = rb().velocity().y;
    allow0Target_ = false;
    // Only a start within two steps of leaving the ground counts as a jump. One forced later in
    // the air is not reported.
    if (engine::time::now() <= feet().lastGroundTime() + 2.0f * engine::time::stepLength) {
        stateChanged(ActionType::Jumped);
    }
}

void NVJumpAction::startJumpAnim() {
    animController().setCurrentGroup(defaultJumpAnimGroup);
    // Stopped, because the progress is set by hand from the speed.
    animController().setCurrentAnimSpeed(0.0f);
}

bool NVJumpAction::update() {
    if (feet().onGround()) {
        controller().resetTurnTime();
        character->interrupCurrentAction();
        stateChanged(ActionType::Landed);
        return false;
    }

    if (walkAction->hasTarget()) {
        walkOnAir();
    } else {
        allow0Target_ = false;
    }
    updateAnim();
    return true;
}

void NVJumpAction::walkOnAir() {
    if (flags & DontTurnBack) {
        constexpr float least = NVBaseWalkAction::MIN_INPUT;
        const float x = walkAction->targetx();
        // Facing right, an input of -1 becomes the least forward input, and facing left, +1
        // becomes its negative. The character can slow its advance but not turn round.
        walkAction->setTargetx(character->facingRight() ? std::max(x, least) : std::min(x, -least));
    }
    if (timeInState() < freeFlightTime) {
        allow0Target_ = false;
    }
    walkAction->walkOnAir(airWalkVelocity, airWalkForce, allow0Target_);
}

void NVJumpAction::updateAnim() {
    prevVel = rb().velocity();
    // Something else has changed the clip, so its progress and the facing are left alone.
    if (animController().currentAnimName() != selectedAnim_) {
        return;
    }
    if (!(flags & DontTurnBack)) {
        character->look(prevVel.x);
    }
    if (animController().currentAnimId() >= 0) {
        // Walking off a ledge gives a start speed near zero, so half of the default throw speed
        // serves as the least divisor.
        const float fullSpeed =
            std::max(jumpStartVel_, KXCharacter::defaultMushroomThrowVel() / 2.0f);
        animController().setCurrentAnimProgress(
            engine::clamp((1.0f - prevVel.y / fullSpeed) / 2.0f, 0.0f, lastProgress));
    }
}

Value NVJumpAction::handleInput(int port, const Value& payload) {
    if (port == jumpToPointPort) {
        return NVWalkAction::JumpToTarget(*character, payload.asVector(), airWalkVelocity);
    }
    // In the air the request is ignored. On the ground the sideways speed is kept and only the
    // vertical one replaced.
    if (feet().onGround()) {
        feet().forceOnAir(0.0f);
        rb().setVelocity({rb().velocity().x, payload.asFloat()});
    }
    return {};
}

void NVJumpAction::describe(engine::TypeBuilder<NVJumpAction>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("defaultJumpAnimGroup", &NVJumpAction::defaultJumpAnimGroup)
        .field("flags", &NVJumpAction::flags)
        .field("walkAction", &NVJumpAction::walkAction)
        .field("airWalkVelocity", &NVJumpAction::airWalkVelocity)
        .field("airWalkForce", &NVJumpAction::airWalkForce);
}
ENGINE_REGISTER(NVJumpAction);

}  // namespace quillon
