/*
 * Times the attacks of three shooting enemies. The charging one counts through a cycle of its own
 * that any discharge restarts; the fleeing one chooses between a jump and a shot whenever it
 * stands on the ground; the periodic one walks on and strikes when its period is over. Strikes of
 * the first and last are forced on the character as its current action, so what has to survive the
 * interruption is kept in members.
 */
#include "enemies/brains/shooter_brains.hpp"

#include "characters/controller.hpp"
#include "characters/walking_character.hpp"
#include "enemies/brains/walker_brains.hpp"
#include "engine/physics/all.hpp"
#include "logic/damage/side_data.hpp"
#include "logic/damage/sided.hpp"
#include "physics/movers/feet.hpp"

namespace quillon {

namespace {

constexpr float fleeAirTime = 0.25f;
// Slower walks than this share of the character's speed aren't taken up again.
constexpr float leastResumedSpeedShare = 0.1f;

}  // namespace

bool NVChargingShooterAI::doAction() {
    controller().stop();
    // Puts off the full charge until update next sees the charge begin.
    shockEnableTime_ = engine::infinity;
    return true;
}

bool NVChargingShooterAI::update() {
    if (detector) {
        detector->doAction();
    }
    const bool wasCharged = charged();
    time_ += engine::time::delta();
    // True only in the one step that crosses chargeDelay. The full charge comes later by what
    // playGroup returns, and is measured on time_, not on the game clock.
    if (!wasCharged && charged()) {
        shockEnableTime_ = time_ + playGroup(animController(), chargingAnmGroup);
    } else if (wasCharged && character->Target() && time_ > chargeDelay + shootDelay) {
        discharge(*attack);
    }
    return true;
}

// Stays just short of chargeDelay because update reacts to the crossing; a start beyond it would
// skip the charge.
void NVChargingShooterAI::whenCreated() {
    // The first charge starts at once.
    time_ = chargeDelay - 0.001f;
}

void NVChargingShooterAI::whenTriggerEntered(engine::Collider& other) {
    Ref<KXSided> weapon;
    // canDamage also fills in the weapon, so it has to come before the weapon is used. The hit is
    // answered with the enemy's own body and side, then the melee strike follows.
    if (fullyCharged() && meleeAttack && KXSideData::Shared()->canDamage(other, side, weapon)) {
        weapon->handleHit({controller().rbSafe(), side});
        discharge(*meleeAttack);
    }
}

void NVChargingShooterAI::discharge(NVWalkingCharacterAction& strike) {
    character->forcedSetCurrentAction(strike);
    // Starts the next cycle from zero, so unlike the first it waits the whole chargeDelay.
    time_ = 0.0f;
}

void NVChargingShooterAI::describe(engine::TypeBuilder<NVChargingShooterAI>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("attack", &NVChargingShooterAI::attack)
        .field("meleeAttack", &NVChargingShooterAI::meleeAttack)
        .field("detector", &NVChargingShooterAI::detector)
        .field("chargedPriority", &NVChargingShooterAI::chargedPriority)
        .field("chargingAnmGroup", &NVChargingShooterAI::chargingAnmGroup)
        .field("chargeDelay", &NVChargingShooterAI::chargeDelay)
        .field("shootDelay", &NVChargingShooterAI::shootDelay)
        .field("side", &NVChargingShooterAI::side)
        .field("chargeWhenIdle", &NVChargingShooterAI::chargeWhenIdle);
}
ENGINE_REGISTER(NVChargingShooterAI);

void NVWCFleeingShooterAI::sense() {
    if (!character->Target() || !feet().onGround()) {
        return;
    }
    const Vec2 toTarget = character->targetRelativePos();
    // Only an attack resets the count. With a maximum of 2 it jumps twice, then has to shoot
    // before it may jump again, however close the target is.
    if (glm::length(toTarget) < fleeDistance && arbitraryJumpCount_ < maxArbitraryJump) {
        // Treats it as airborne for a moment, so the next step, still close to the ground, doesn't
        // spend another jump.
        feet().forceOnAir(fleeAirTime);
        // A target to the right gives a negative x, away from it.
        rb().setVelocity({-engine::sign(toTarget.x) * jumpVelocity.x, jumpVelocity.y});
        ++arbitraryJumpCount_;
    } else if (engine::time::now() - lastAttackTime_ >= minAttackPeriod) {
        character->look(toTarget.x);
        attack->handleAction();
        lastAttackTime_ = engine::time::now();
        arbitraryJumpCount_ = 0;
    }
}

void NVWCFleeingShooterAI::describe(engine::TypeBuilder<NVWCFleeingShooterAI>& type) {
    type.base<NVWalkingCharacterAction>()
        .field("fleeDistance", &NVWCFleeingShooterAI::fleeDistance)
        .field("attack", &NVWCFleeingShooterAI::attack)
        .field("jumpVelocity", &NVWCFleeingShooterAI::jumpVelocity)
        .field("maxArbitraryJump", &NVWCFleeingShooterAI::maxArbitraryJump)
        .field("minAttackPeriod", &NVWCFleeingShooterAI::minAttackPeriod);
}
ENGINE_REGISTER(NVWCFleeingShooterAI);

bool NVWCPeriodicFireAI::doAction() {
    time_ = engine::time::now();
    // Remembers a walk in progress, or resumes the last one if the attack has stopped it.
    if (controller().walking()) {
        walkSpeed = controller().currentWalkSpeed();
        walk_ = controller().currentWalk();
    } else if (std::abs(walkSpeed) > leastResumedSpeedShare * character->walkSpeed) {
        // Keeps the size of the speed but takes the sign from the present facing, as the character
        // may have turned meanwhile.
        walkSpeed = std::abs(walkSpeed) * facingSign(*character);
        // A speed that is not a number means no walk has been recorded yet.
        if (std::isnan(walk_.speed)) {
            controller().walk(walkSpeed);  // Only authored so far.
        } else {
            controller().walkWithDirection(walk_.speed,
                                           std::abs(walk_.direction) * facingSign(*character));
        }
    }
    return true;
}

bool NVWCPeriodicFireAI::update() {
    if (cliffHandler && controller().walking()) {
        cliffHandler->doAction();
    }
    if (engine::time::now() > time_ + period) {
        // The period isn't reset here, but in doAction when this action is taken up again.
        character->forcedSetCurrentAction(*attacker);
    }
    return true;
}

void NVWCPeriodicFireAI::describe(engine::TypeBuilder<NVWCPeriodicFireAI>& type) {
    type.base<NVWalkingCharacterAction>()
        .field("attacker", &NVWCPeriodicFireAI::attacker)
        .field("cliffHandler", &NVWCPeriodicFireAI::cliffHandler)
        .field("period", &NVWCPeriodicFireAI::period)
        .field("walkSpeed", &NVWCPeriodicFireAI::walkSpeed);
}
ENGINE_REGISTER(NVWCPeriodicFireAI);

}  // namespace quillon
