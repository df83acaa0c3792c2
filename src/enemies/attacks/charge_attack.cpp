/*
 * Two attacks that first play a preparing clip and then rush ahead. The charge steers by one
 * signed clock and an attacking flag: update() counts the clock down through preparation and run,
 * while a hit reported by the attack area or the end of the run switches to a closing clip. The
 * automatic variant adds only a range check and a short rest. The dash counts up instead, and when
 * its clip is over it hands the hop to NVWalkAction and ends.
 */
#include "enemies/attacks/charge_attack.hpp"

#include "characters/actions/walk_action.hpp"
#include "characters/controller.hpp"
#include "characters/walking_character.hpp"
#include "enemies/enemy_action.hpp"
#include "engine/physics/all.hpp"
#include "physics/movers/feet.hpp"

namespace quillon {

namespace {

/// The share of a run in which it pushes on even when it is blocked.
constexpr float persistentShare = 0.2f;
// Counted in time steps: at 0.02 seconds each, the rest is 0.1 seconds.
constexpr float stepsBetweenCharges = 5.0f;
/// The run takes over just before the preparing clip ends, so that no idle frame shows.
constexpr float stepsOfOverlap = 1.5f;

}  // namespace

void NVWalkingCharacterChargeAttack::doActionForced() {
    // With the flag off, the area can already hit during the preparation, which cuts straight to
    // the closing clip.
    if (!enableColliderPreperation) {
        attackArea->setEnabled(true);
    }
    isAttacking_ = true;
    // Without a preparing clip the clock starts at 0, which still counts as preparing, so the run
    // begins on the second update.
    time_ = 0.0f;
    if (prepareAnimGroup >= 0) {
        controller().stop(anim_groups::none);
        // A clip of 1 second at steps of 0.02 sets the clock to 0.97.
        time_ = playGroupOnce(animController(), prepareAnimGroup) -
                stepsOfOverlap * engine::time::delta();
    }
}

bool NVWalkingCharacterChargeAttack::update() {
    // Both states are read before the clock moves, so this update acts on the phase it began in.
    const bool preparing = isPreparing();
    const bool accelerating = !fullSpeedReached();
    time_ -= engine::time::delta();
    // After a hit or a miss the clock measures the closing clip, and the action lasts until it
    // runs out.
    if (!isAttacking_) {
        return time_ > 0.0f;
    }
    return preparing || run(accelerating);
}

void NVWalkingCharacterChargeAttack::cancel() {
    controller().setWalkAnimToDefault();
    attackArea->setEnabled(false);
    lastCancelTime_ = engine::time::now();
}

void NVWalkingCharacterChargeAttack::whenStarted() {
    // The side sits on this object to receive the area's hits, and needs the link back to pass
    // them on.
    addComponent<HH_Sided>()->attack = this;
    attackArea->setEnabled(false);
    isAttacking_ = false;
}

bool NVWalkingCharacterChargeAttack::run(bool accelerating) {
    // The negated clock is the time spent running. With a chargeTime of 2, a wall is ignored up to
    // 0.4 seconds, so a charge that starts against something is not over at once.
    const bool over = -time_ > chargeTime ||
                      (-time_ > persistentShare * chargeTime && controller().isWalkingBlocked());
    attackArea->setEnabled(!over);
    if (!over) {
        // The walk is ordered anew on each update until full speed is reached, and then left to
        // run on.
        if (accelerating) {
            controller().walk(chargeSpeed * facingSign(*character), chargeAnimGroup);
        }
        return true;
    }
    if (endAnimGroup < 0) {
        controller().stop();
        // The character merely drops an action that answers false, so the run has to restore the
        // walk animation and note the time itself.
        cancel();
        return false;
    }
    playEnd(endAnimGroup);
    return true;
}

void NVWalkingCharacterChargeAttack::hitSomething() {
    if (!character->availableForActions()) {
        // The first hit switches the area off, so further hits during the same action are ignored
        // and do not restart the closing clip.
        if (!attackArea->enabled()) {
            return;
        }
        attackArea->setEnabled(false);
    }
    playEnd(successfulAttackAnimGroup);
}

void NVWalkingCharacterChargeAttack::playEnd(int group) {
    controller().setWalkAnimToDefault();
    isAttacking_ = false;
    controller().stop();
    // Set after stop(), so the closing clip is the last one asked for. A negative group leaves the
    // clock at 0, and the next update ends the action.
    time_ = group < 0 ? 0.0f : playGroupOnce(animController(), group);
}

void NVWalkingCharacterChargeAttack::describe(
    engine::TypeBuilder<NVWalkingCharacterChargeAttack>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("prepareAnimGroup", &NVWalkingCharacterChargeAttack::prepareAnimGroup)
        .field("chargeAnimGroup", &NVWalkingCharacterChargeAttack::chargeAnimGroup)
        .field("endAnimGroup", &NVWalkingCharacterChargeAttack::endAnimGroup)
        .field("successfulAttackAnimGroup",
               &NVWalkingCharacterChargeAttack::successfulAttackAnimGroup)
        .field("chargeTime", &NVWalkingCharacterChargeAttack::chargeTime)
        .field("enableColliderPreperation",
               &NVWalkingCharacterChargeAttack::enableColliderPreperation)
        .field("side", &NVWalkingCharacterChargeAttack::side)
        .field("attackArea", &NVWalkingCharacterChargeAttack::attackArea)
        .field("fullSpeedTime", &NVWalkingCharacterChargeAttack::fullSpeedTime)
        .field("chargeSpeed", &NVWalkingCharacterChargeAttack::chargeSpeed);
}
ENGINE_REGISTER(NVWalkingCharacterChargeAttack);

bool NVWalkingCharacterChargeAttackAuto::doAction() {
    const bool rested =
        engine::time::now() >= lastCancelTime_ + stepsBetweenCharges * engine::time::delta();
    // The rest is measured from the last cancel(), and both conditions must hold before startIf is
    // told to start.
    return startIf(rested && targetWithin(*character, detectRadius));
}

void NVWalkingCharacterChargeAttackAuto::describe(
    engine::TypeBuilder<NVWalkingCharacterChargeAttackAuto>& type) {
    type.base<NVWalkingCharacterChargeAttack>().field(
        "detectRadius", &NVWalkingCharacterChargeAttackAuto::detectRadius);
}
ENGINE_REGISTER(NVWalkingCharacterChargeAttackAuto);

bool KXChargingDash::doAction() {
    if (!enabled() || !character->Target() || !feet().onGround()) {
        return false;
    }
    if (!attackIfTargetIsOnFront) {
        // Either side will do here, since the forced start turns toward the target first. The
        // other branch requires the target to be ahead already and so skips the turn.
        doActionForced();
    } else if ((character->targetRelativePos().x > 0.0f) == character->facingRight()) {
        gather();
    } else {
        return false;
    }
    return true;
}

void KXChargingDash::doActionForced() {
    if (character->Target()) {
        // The offset is passed as if it were a speed, so a target almost straight above or below
        // causes no turn.
        character->look(character->targetRelativePos().x);
    }
    gather();
}

bool KXChargingDash::update() {
    time_ += engine::time::delta();
    if (!dashStarted()) {
        return true;
    }
    // The landing point is taken when the hop starts, not when the gathering did: from x 10,
    // facing left with a distance of 7, it is x 3.
    const Vec3 ahead{dashDistance * facingSign(*character), 0.0f, 0.0f};
    NVWalkAction::JumpToTarget(*character, character->tr().position() + ahead, dashSpeed);
    return false;
}

Value KXChargingDash::handleInput(int /*port*/, const Value& payload) {
    // Only doAction() looks at this switch, so a dash that is already gathering carries on, and a
    // forced one still starts.
    setEnabled(payload.asInt() != 0);
    return {};
}

void KXChargingDash::gather() {
    time_ = 0.0f;
    controller().stop();
    // The clip's length replaces the initial chargeTime_, so the animation decides how long the
    // gathering lasts.
    chargeTime_ = playGroupOnce(animController(), chargeAnimGroup);
}

void KXChargingDash::describe(engine::TypeBuilder<KXChargingDash>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("dashDistance", &KXChargingDash::dashDistance)
        .field("dashSpeed", &KXChargingDash::dashSpeed)
        .field("chargeAnimGroup", &KXChargingDash::chargeAnimGroup)
        .field("attackIfTargetIsOnFront", &KXChargingDash::attackIfTargetIsOnFront);
}
ENGINE_REGISTER(KXChargingDash);

}  // namespace quillon
