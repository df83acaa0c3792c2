/*
 * Turns the player's commands into actions. walkToTarget() is the entry: a mount gets the command
 * first, then a recent throw may block it, and otherwise its type selects an attack, a jump, a way
 * down or a walk. The results tell a command that does not apply now from one that applies but was
 * not carried out. Jumps set the body's velocity directly, and share leaveGround() and giveBoost()
 * with the bounces.
 */
#include <algorithm>

#include "animation/sound/ground_switch.hpp"
#include "characters/actions/river_slider.hpp"
#include "characters/actions/walk_action.hpp"
#include "characters/mounts/rider.hpp"
#include "characters/mushrooms/mushroom_bounce.hpp"
#include "characters/player/player.hpp"
#include "characters/player/player_jump.hpp"
#include "characters/player/rope_climb.hpp"
#include "characters/player/wall_slide.hpp"
#include "engine/physics/body.hpp"
#include "game/tuning/game_values.hpp"
#include "physics/movers/feet.hpp"
#include "physics/ropes/rope_climber.hpp"
#include "terrain/polygon/ground.hpp"

namespace quillon {

namespace {

constexpr float noWallSlideAfterDrop = 0.3f;
/// The share of his walking speed that a sideways jump off a rope gains.
constexpr float ropeJumpBonus = 0.7f;
constexpr float leastSidewaysForBonus = 0.01f;

// A refusal that passes through here still reports that the command could be used; the branches
// that do not apply return CantBeUsed themselves.
InputResult answer(bool handled) {
    return handled ? InputResult::Handled : InputResult::CanBeUsedButNotHandled;
}

}  // namespace

InputResult KXCharacter2::walkToTarget(WalkArgs command) {
    // While he rides, the mount alone decides, so the blocks on his own control below do not
    // apply.
    if (rider->activeAction()) {
        return answer(rider->setInput(command));
    }
    if (disableControlTill_ > engine::time::now()) {
        return InputResult::CantBeUsed;
    }

    switch (command.type) {
        case walkType::attack:
            return doAttack();
        case walkType::jump:
            return doMushroomlessJump(command);
        case walkType::downgesture:
        case walkType::downJump:
            return goDown(command);
        default:
            // Only the sideways part is dropped, and only for walking; attacks, jumps and ways
            // down have already returned. The command was passed by value, so the caller's copy
            // stays as it was.
            if (movementDisabledTill_ > engine::time::stepNow()) {
                command.pos.x = 0.0f;
            }
            return answer(walkAction().walkToTarget(command));
    }
}

InputResult KXCharacter2::doAttack() {
    // During a down attack the weapon is not even asked, and onAttack fires only if it really
    // started.
    const bool started = !downAttack->activeAction() && currentAttack().doAttack();
    if (started) {
        onAttack(*this);
    }
    return answer(started);
}

InputResult KXCharacter2::goDown(const WalkArgs& command) {
    // In this control mode the command's x is a place in the world, so he turns towards the side
    // of him on which it lies.
    if (KXGameValues::Shared()->controlType == KXGameValues::ControlType::Mushroom) {
        controller().look(command.x() > location().x);
    }
    // This comes before the choices below, so even a command that ends as CantBeUsed clears his
    // walk target.
    cancelWalkTarget();

    // The ways down are tried in a fixed order: dropping with the feet, letting go of a rope, then
    // the down attack. After a drop the wall slide is held off briefly, so that he does not catch
    // on a wall at once.
    if (feet().goDown()) {
        wallSlider->disable(noWallSlideAfterDrop);
        fireAkEvent(jumpDownSound);
        return InputResult::Handled;
    }
    if (climbing()) {
        character().interrupCurrentAction();
        return InputResult::Handled;
    }

    // A downJump can drop or let go of a rope, but never starts the attack; that takes the gesture
    // and a shield that allows it.
    const bool wanted = command.type == walkType::downgesture && downGestureEnabled();
    const bool rested =
        engine::time::now() > lastAboveHitTime_ + KXCharacter::DOWN_GESTURE_DISABLE_TIME;
    // attack() stands last because it starts the attack: it must run only when the other
    // conditions have passed.
    if (!wanted || !rested || (onGround() && !groundAllowsDownAttack()) || !downAttack->attack()) {
        return InputResult::CantBeUsed;
    }
    if (onGround()) {
        feet().forceOnAir(KXCharacter::DOWN_ATTACK_DELAY);
    }
    cancelBoost();
    return InputResult::Handled;
}

bool KXCharacter2::groundAllowsDownAttack() const {
    const TM2GroundType* ground = groundSwitch->lastGroundType;
    const std::string& allowed = KXGameValues::Shared()->gamePlayDowngestureAllowedGroundName;
    // Either the type or the asset's name may match, and only its beginning counts: an allowed
    // name of "Sand" accepts "SandWet" but not "WetSand". With no ground recorded the answer is
    // no.
    return ground &&
           (ground->type.starts_with(allowed) || ground->assetName().starts_with(allowed));
}

InputResult KXCharacter2::doMushroomlessJump(const WalkArgs& command) {
    if (climbing()) {
        return jumpOffRope(command.pos);
    }
    if (riverSlider->activeAction() && onGround()) {
        return jumpOutOfRiver();
    }
    return InputResult::CantBeUsed;
}

InputResult KXCharacter2::jumpOffRope(Vec2 dir) {
    const NVRopeClimber& hands = *climber->ropeClimber;
    if (!hands.IsStable()) {
        return InputResult::CantBeUsed;
    }
    character().interrupCurrentAction();

    // The throw is computed for a straight upward direction and then multiplied by dir, so the
    // length of dir affects the strength of the jump.
    Vec2 launch =
        dir * KXCharacter::throwVelForMushroomPos({0.0f, 1.0f}, hands.jumpCenter, rb().position());
    // The bonus depends on the sign of dir.x, not its size: at a walking speed of 5, both 0.1 and
    // 0.9 add 3.5. The threshold keeps a nearly vertical jump free of it.
    if (std::abs(dir.x) > leastSidewaysForBonus) {
        launch.x += engine::sign(dir.x) * ropeJumpBonus * character().walkSpeed;
    }
    rb().setVelocity(launch);
    cancelBoost();
    return InputResult::Handled;
}

InputResult KXCharacter2::jumpOutOfRiver() {
    // Counted from the start of his current state: 0.05 s in he is refused, 0.2 s in he jumps.
    if (engine::time::now() - character().currentStateStartTime() < RIVER_JUMP_DELAY) {
        return InputResult::CantBeUsed;
    }
    rb().setVelocity(
        {velocity().x, KXCharacter::launchSpeedFor(KXCharacter::MUSHROOM_THROW_HEIGHT)});
    jumpHandler->nextJumpAnim = riverSlider->jumpAnimIndex;
    fireAkEvent(waterJumpSound);
    leaveGround();
    // Must come after leaveGround(), which would otherwise wipe out the boost.
    giveBoost();
    return InputResult::Handled;
}

// Does not check the remaining air jumps; readyToDoubleJump() is the test for that. The count
// drops only after the action has been accepted, so a refused jump costs nothing. The multiplier
// applies to the height, before it is turned into a speed.
bool KXCharacter2::doSecondJump(Vec2 dir) {
    if (!character().forcedSetCurrentActionByPriority(*mushroomJump)) {
        return false;
    }
    rb().setVelocity(dir *
                     KXCharacter::launchSpeedFor(KXCharacter::MUSHROOM_THROW_HEIGHT *
                                                 KXCharacter::SECOND_JUMP_HEIGHT_MULTIPLAYER));
    cancelWalk();
    leaveGround();
    --leftAirJumpCount_;
    return true;
}

// Ends any earlier boost, so a caller that wants a new one grants it afterwards.
void KXCharacter2::leaveGround() {
    cancelBoost();
    feet().forceOnAir(takeOffTime);
}

// Never shortens a longer limit: with one running until 12 s, a boost of 1 s given at 10 s leaves
// it at 12.
void KXCharacter2::giveBoost() {
    movementDisabledTill_ =
        std::max(movementDisabledTill_,
                 engine::time::stepNow() + KXGameValues::Shared()->characterMushrromBoostTime);
}

const WalkArgs& KXCharacter2::WalkTarget() const {
    return walkAction().walkTarget;
}

void KXCharacter2::cancelWalk() {
    walkAction().stopWalk();
}

void KXCharacter2::cancelWalkTarget() {
    walkAction().cancelTarget();
}

void KXCharacter2::cancelClimb() {
    climber->cancelClimb();
}

void KXCharacter2::resetXVel() {
    rb().setVelocity({0.0f, velocity().y});
}

}  // namespace quillon
