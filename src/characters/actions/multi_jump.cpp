/*
 * Gives each jump in a series its own speed and gravity from jumpStyles. canJump() picks the index
 * from ground contact and the last jump, and jump() applies it. The polled doAction() puts back
 * the gravity scale saved at the start once the feet are on the ground.
 */
#include "characters/actions/multi_jump.hpp"

#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

void KXWCMultyJumpAction::whenStarted() {
    defaultGravityScale_ = rb().gravityScale();
}

bool KXWCMultyJumpAction::doAction() {
    if (feet().onGround()) {
        rb().setGravityScale(defaultGravityScale_);
    }
    return false;
}

bool KXWCMultyJumpAction::canJump(int& index) const {
    int style = nextJumpIndex_ + 1;
    if (feet().onGround()) {
        style = 0;
    } else if (lastJumpTime_ < feet().lastGroundTime()) {
        // The character left the ground without a jump since, so the ground style is skipped and
        // the air series begins at 1.
        style = 1;
    }
    const bool rested = engine::time::now() - lastJumpTime_ >= minJumpDelay;
    // With two styles, style 2 is out of range and gives -1, which refuses the jump.
    index = rested && style < std::ssize(jumpStyles) ? style : -1;
    return index >= 0;
}

void KXWCMultyJumpAction::jump() {
    if (!canJump(nextJumpIndex_)) {
        return;
    }
    const JumpStyle style = jumpStyles[nextJumpIndex_];
    lastJumpTime_ = engine::time::now();
    // Scales the saved gravity and not the current one, so the factors of successive jumps do not
    // multiply.
    rb().setGravityScale(style.gravityScaleMultipayer * defaultGravityScale_);
    onJump(nextJumpIndex_);
    rb().setVelocity({rb().velocity().x, style.jumpVelocity});
    // Without this, a doAction() that still found ground contact would put the default gravity
    // back during take-off.
    feet().forceOnAir(takeOffTime);
}

bool KXWCMultyJumpAction::handleAction() {
    int style = 0;
    return canJump(style) && forceIfAllowed();
}

void KXWCMultyJumpAction::jumpIfCanInterrupt() {
    int style = 0;
    if (character->canBeInterruptedByPriority(priority()) && canJump(style)) {
        // With these two values canJump() no longer sees a fall without a jump and computes -1 +
        // 1, so a character in the air gets the ground style 0.
        nextJumpIndex_ = -1;
        lastJumpTime_ = feet().lastGroundTime();
        character->forcedSetCurrentAction(*this);
    }
}

void KXWCMultyJumpAction::JumpStyle::describe(engine::TypeBuilder<JumpStyle>& type) {
    type.field("jumpVelocity", &JumpStyle::jumpVelocity)
        .field("gravityScaleMultipayer", &JumpStyle::gravityScaleMultipayer);
}

void KXWCMultyJumpAction::describe(engine::TypeBuilder<KXWCMultyJumpAction>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("jumpStyles", &KXWCMultyJumpAction::jumpStyles)
        .field("minJumpDelay", &KXWCMultyJumpAction::minJumpDelay)
        .field("onJump", &KXWCMultyJumpAction::onJump)
        .method("jump", &KXWCMultyJumpAction::jump)
        .method("jumpIfCanInterrupt", &KXWCMultyJumpAction::jumpIfCanInterrupt);
}
ENGINE_REGISTER(KXWCMultyJumpAction);

}  // namespace quillon
