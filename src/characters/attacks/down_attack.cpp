/*
 * Runs the slam in phases: a hang without gravity, a drop at a set speed, and an end on landing or
 * when something throws the hero upward. attack() decides how strongly it may break in, and
 * priority() how firmly it then holds its place. Both normal ends in update() go through cancel(),
 * which gives the body its fall back.
 */
#include "characters/attacks/down_attack.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/player/player_rules.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "level_objects/effects/full_effect_cash.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

namespace {

/// Rising faster than this, he must have been thrown by something.
constexpr float thrownSpeed = 9.0f;
constexpr float timeToActivePriority = 0.16f;

}  // namespace

void KXCharacter2DownAttack::whenCreated() {
    if (attackCollider) {
        attackCollider->setEnabled(false);
    }
    if (effectCash && effectIndex >= 0) {
        effectCash->ensureInitialization();
    }
}

float KXCharacter2DownAttack::attackDelay() {
    return KXCharacter::DOWN_ATTACK_DELAY;
}

// Idle, it reports the authored priority. For the first 0.16 seconds it reports what attack()
// chose, and after that activePriority, however it was started.
int KXCharacter2DownAttack::priority() const {
    if (!activeAction()) {
        return priority_;
    }
    return engine::time::now() - startTime_ > timeToActivePriority ? activePriority
                                                                   : currentPriority_;
}

bool KXCharacter2DownAttack::attack() {
    const NVWalkingCharacterAction* running = character->activeAction();
    // Nothing running, or something weaker than activePriority, is replaced at once. Anything else
    // has to give way through the usual handleAction() check, and then the slam starts with only
    // its authored priority.
    if (!running || running->priority() < activePriority) {
        character->forcedSetCurrentAction(*this);
        currentPriority_ = activePriority;
        return true;
    }
    if (!handleAction()) {
        return false;
    }
    currentPriority_ = priority_;
    return true;
}

void KXCharacter2DownAttack::doActionForced() {
    rbDrag_ = rb().drag();
    rb().setGravityScale(0.0f);
    rb().setVelocity({});
    startTime_ = engine::time::now();
    animController().setCurrentGroup(animGroup);
    attackDone_ = false;
    descendingStarted_ = false;
    attackCollider->setEnabled(true);
    onAction(Action::start);
}

bool KXCharacter2DownAttack::update() {
    // Tested before the phases, so touching ground ends the slam even during the hang.
    if (feet().onGround()) {
        playFinishEffect();
        cancel();
        controller().stop();
        onAction(Action::hitGround);
        return false;
    }

    // The flag is set at the end of an earlier update, so listeners hear startDescending one
    // update before the drop speed is applied. attackDone_ makes this happen once; later updates
    // leave the velocity to physics.
    if (descendingStarted_ && !attackDone_) {
        attackDone_ = true;
        restoreFall();
        // Gravity is back by now, so the fall gains speed from this starting value.
        rb().setVelocity({0.0f, -KXCharacter::DOWN_ATTACK_IMPULSE});
    }
    if (rb().velocity().y > thrownSpeed) {
        cancel();
        controller().stop();
        return false;
    }
    if (!descendingStarted_ && engine::time::now() - startTime_ > attackDelay()) {
        descendingStarted_ = true;
        onAction(Action::startDescending);
    }
    return true;
}

void KXCharacter2DownAttack::cancel() {
    restoreFall();
    attackCollider->setEnabled(false);
    attackDone_ = false;
}

void KXCharacter2DownAttack::restoreFall() {
    rb().setDrag(rbDrag_);
    rb().setGravityScale(1.0f);
}

void KXCharacter2DownAttack::playFinishEffect() {
    if (effectCash && effectIndex >= 0) {
        // Parent and local position go together: the effect is placed in the space that the
        // character itself stands in.
        effectCash->PlayEffect(effectIndex, character->tr().parent(),
                               character->tr().localPosition());
    }
    onAction(Action::downAttackEffect);
}

void KXCharacter2DownAttack::describe(engine::TypeBuilder<KXCharacter2DownAttack>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("effectCash", &KXCharacter2DownAttack::effectCash)
        .field("effectIndex", &KXCharacter2DownAttack::effectIndex)
        .field("attackCollider", &KXCharacter2DownAttack::attackCollider)
        .field("animGroup", &KXCharacter2DownAttack::animGroup)
        .field("activePriority", &KXCharacter2DownAttack::activePriority);
}
ENGINE_REGISTER(KXCharacter2DownAttack);

}  // namespace quillon
