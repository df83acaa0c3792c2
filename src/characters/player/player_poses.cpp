/*
 * Plays the poses that take control away from the hero: sleep, victory, the market and special
 * deaths. They run through animPlayer without an end, so something else has to interrupt them or
 * set a finish time. The special deaths report a fatal hit themselves and do not touch his health
 * here.
 */
#include "animation/controllers/animation_controller.hpp"
#include "characters/actions/held_animation.hpp"
#include "characters/player/player.hpp"
#include "characters/player/player_jump.hpp"
#include "engine/physics/body.hpp"
#include "foundation/actions/wait_sec.hpp"

namespace quillon {

namespace {

constexpr int winGroup = 13;
constexpr int frogDeathGroup = 14;
constexpr int burpGroup = 15;
constexpr bool forever = true;

}  // namespace

void KXCharacter2::burped() {
    animPlayer->playAnimGroup(burpGroup, dieAnimPriority, forever);
    resetXVel();
}

void KXCharacter2::goSleep() {
    character().interrupCurrentAction();
    // Sleep holds only the priority of a jump, unlike the other poses here, which use
    // dieAnimPriority.
    animPlayer->playAnimGroup(sleepAnimGroupIndex, jumpHandler->priority(), forever);
}

void KXCharacter2::won(bool noAnim) {
    animPlayer->playAnimGroup(noAnim ? anim_groups::idle : winGroup, dieAnimPriority, forever);
    setHasShield(false);
}

bool KXCharacter2::enterMarket() {
    return holdStill(anim_groups::idle, 0);
}

// He is stopped only once the pose has been accepted. On false his velocity is unchanged, and
// callers such as showOffItem() rely on the answer.
bool KXCharacter2::holdStill(int group, int state) {
    const auto pose = animController().stateGroups().at(group).states.at(state);
    if (!animPlayer->playAnim(pose.index, pose.speed, dieAnimPriority, forever)) {
        return false;
    }
    rb().setVelocity({});
    return true;
}

void KXCharacter2::exitMarket() {
    // Interrupts only while animPlayer is the active one, so leaving the market does not break off
    // some other action.
    if (animPlayer->activeAction()) {
        character().interrupCurrentAction();
    }
}

bool KXCharacter2::canUseLever() const {
    return onGround() && character().canBeInterruptedByPriority(levelPriority);
}

void KXCharacter2::coughtByFrog(float time) {
    animPlayer->playAnimGroup(animController().idleAnimIndex, dieAnimPriority, forever);
    const auto beSwallowed = [this] {
        // The waiting pose has the same priority as the death that follows, so it is ended first.
        character().interrupCurrentAction();
        dieWithAnimationGroup(frogDeathGroup);
        rb().setSimulated(false);
    };
    WaitSec::ExecureDelayed(time, bind(beSwallowed));
}

void KXCharacter2::eatedByDragon() {
    dieWithAnimationGroup(eatenByDragonAnimGroup);
}

void KXCharacter2::eatedByTrapRope() {
    rb().setSimulated(false);
    eatedByDragon();
}

void KXCharacter2::dieWithAnimationGroup(int group) {
    reportDamage(KXCharacter::TakeDamageReason::RedDragon, true);
    animPlayer->playAnimGroup(group, dieAnimPriority, forever);
}

void KXCharacter2::dieWithAnimation(int animIndex, float animSpeed) {
    reportDamage(KXCharacter::TakeDamageReason::RedDragon, true);
    animPlayer->playAnim(animIndex, animSpeed, dieAnimPriority, forever);
}

}  // namespace quillon
