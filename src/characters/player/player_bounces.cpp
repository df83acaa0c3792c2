/*
 * Handles what throws the hero into the air and what his hits set off. Mushrooms, trampolines and
 * hits from above each change his motion, give back his air jump, and set or clear the times until
 * which walkToTarget() limits the player's input. The hit handlers meet in playHitEffect(), and
 * reactToDownAttack() turns the stages of a down attack into sounds, shield actions and the
 * downHit callback.
 */
#include <algorithm>

#include "animation/controllers/clip_event_players.hpp"
#include "characters/actions/river_slider.hpp"
#include "characters/mushrooms/mushroom.hpp"
#include "characters/player/player.hpp"
#include "characters/player/player_jump.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "level_objects/effects/full_effect_cash.hpp"
#include "logic/damage/sides.hpp"
#include "physics/movers/feet.hpp"

namespace quillon {

namespace {

constexpr float leastSidewaysForBoost = 0.1f;
constexpr float noControlAfterThrow = 0.2f;
constexpr float bounceKeepsSideways = 0.2f;
constexpr float bounceShareOfThrow = 0.9f;

}  // namespace

void KXCharacter2::handleMushroomJump(KXMushroom2& mushroom) {
    cancelWalk();
    leaveGround();
    setLeftAirJumpCount();
    const bool onWall =
        std::abs(mushroom.groundNormal().y) < KXCharacter::MUSHROOM_BOOST_MAX_GROUND_NORMAL_Y;
    // Only a push off a steep surface with a real sideways part gets the boost. It has to follow
    // leaveGround(), which cancels any boost.
    if (onWall && std::abs(mushroom.dir().x) >= leastSidewaysForBoost) {
        giveBoost();
    }
    fireAkEvent(mushroomJumpSound);
}

bool KXCharacter2::throwedByTrampoline(NVTrampoline* /*trampoline*/, NVTrampoline::Mode /*mode*/,
                                       engine::Collider& throwedCollider,
                                       float controlDisabledTime) {
    // His trigger areas do not get him thrown, with one exception: the collider of the down
    // attack, so that he can bounce with it.
    if (throwedCollider.isTrigger() && downAttack->attackCollider != &throwedCollider) {
        return false;
    }
    jumpedByJumpMushroom(controlDisabledTime);
    return true;
}

void KXCharacter2::jumpedByJumpMushroom(float controlDisableTime) {
    cancelWalkTarget();
    leaveGround();
    disableControlTill_ = engine::time::now() + noControlAfterThrow;
    // leaveGround() has just reset this time to -1, so the new one applies. Thrown at 10 s with a
    // controlDisableTime of 0.5, he ignores commands until 10.2, then takes them with sideways
    // walking held at zero until 10.5.
    movementDisabledTill_ =
        std::max(movementDisabledTill_, engine::time::now() + controlDisableTime);
    setLeftAirJumpCount();
}

void KXCharacter2::hitToSomethingFromAbove() {
    // The fall speed is replaced, not added to, so the bounce is equally high after any drop. A
    // sideways speed of 5 becomes 1.
    rb().setVelocity({bounceKeepsSideways * velocity().x,
                      bounceShareOfThrow * KXCharacter::defaultMushroomThrowVel()});
    // goDown() reads this to refuse another down attack too soon after the bounce.
    lastAboveHitTime_ = engine::time::now();
    if (jumpHandler->activeAction()) {
        character().interrupCurrentAction();
    }
    setLeftAirJumpCount();
    cancelBoost();
    playHitEffect(worldBottomPos());
}

void KXCharacter2::hitToSomethingFromAbove(const Value& /*hit*/, int side) {
    // A prop gives back the air jump but does not bounce him.
    if (side == sides::prop) {
        setLeftAirJumpCount();
    } else {
        hitToSomethingFromAbove();
    }
}

void KXCharacter2::hitToSomethingWithDownAttack(const Value& hit, int side) {
    // The finishing effect plays for props as well, although they cause no bounce.
    hitToSomethingFromAbove(hit, side);
    downAttack->playFinishEffect();
}

void KXCharacter2::reflection_damageSomething(const KXSided::HitArgs& hit, int /*side*/) {
    if (hit.attackedRb) {
        playHitEffect(engine::toVec3(hit.attackedRb->worldCenterOfMass()));
    }
}

void KXCharacter2::hitSomethingWithMeleeAttack(engine::Transform& attackCenter) {
    playHitEffect(attackCenter.position());
}

void KXCharacter2::playHitEffect(Vec3 point) const {
    const Ref<engine::Transform> parent = tr().parent();
    // The effect is placed under the hero's own parent, so the world point is converted to that
    // parent's space; without a parent the two are the same.
    effectPlayer->effectCash->PlayEffect(hitEffectId, parent,
                                         parent ? parent->inverseTransformPoint(point) : point);
}

void KXCharacter2::reactToDownAttack(KXCharacter2DownAttack::Action moment) {
    using enum KXCharacter2DownAttack::Action;
    if (moment == startDescending) {
        currentDownAttack().doBeginningAction();
    } else if (moment == hitGround) {
        fireAkEvent(riverSlider->checkCondition() ? downHitWaterSound : downHitSound);
        currentDownAttack().doExtraAction();
        // The shield's own sound is optional and is played in addition to the general one.
        if (currentDownAttack().impactEvent) {
            fireAkEvent(currentDownAttack().impactEvent);
        }
    } else if (moment == downAttackEffect) {
        downHit(*downAttack);
    }
}

}  // namespace quillon
