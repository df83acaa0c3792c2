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

int KXCharacter2DownAttack::priority() const {
    if (!activeAction()) {
        return _priority;
    }
    return engine::time::now() - startTime > timeToActivePriority ? activePriority
                                                                  : currentPriority;
}

bool KXCharacter2DownAttack::attack() {
    const NVWalkingCharacterAction* running = character->activeAction();
    if (!running || running->priority() < activePriority) {
        character->forcedSetCurrentAction(*this);
        currentPriority = activePriority;
        return true;
    }
    if (!handleAction()) {
        return false;
    }
    currentPriority = _priority;
    return true;
}

void KXCharacter2DownAttack::doActionForced() {
    rbDrag = rb().drag();
    rb().setGravityScale(0.0f);
    rb().setVelocity({});
    startTime = engine::time::now();
    animController().setCurrentGroup(animGroup);
    attackDone = false;
    descendingStarted = false;
    attackCollider->setEnabled(true);
    onAction(Action::start);
}

bool KXCharacter2DownAttack::update() {
    if (feet().onGround()) {
        playFinishEffect();
        cancel();
        controller().stop();
        onAction(Action::hitGround);
        return false;
    }

    if (descendingStarted && !attackDone) {
        attackDone = true;
        restoreFall();
        rb().setVelocity({0.0f, -KXCharacter::DOWN_ATTACK_IMPULSE});
    }
    if (rb().velocity().y > thrownSpeed) {
        cancel();
        controller().stop();
        return false;
    }
    if (!descendingStarted && engine::time::now() - startTime > attackDelay()) {
        descendingStarted = true;
        onAction(Action::startDescending);
    }
    return true;
}

void KXCharacter2DownAttack::cancel() {
    restoreFall();
    attackCollider->setEnabled(false);
    attackDone = false;
}

void KXCharacter2DownAttack::restoreFall() {
    rb().setDrag(rbDrag);
    rb().setGravityScale(1.0f);
}

void KXCharacter2DownAttack::playFinishEffect() {
    if (effectCash && effectIndex >= 0) {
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
