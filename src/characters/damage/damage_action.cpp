/*
 * Runs a hit on a character from contact to recovery. Trigger contacts, handleDamage and
 * handleDamageForced differ in what they test first, but all end in handleDamageDirect, which
 * takes the health, starts the invulnerable time, plays the reaction and throws the body. Two
 * clocks then run apart: releaseTime_ holds the action through update, and disableTill_ keeps the
 * component enabled and blinking through eachFrame. Derived classes supply the reaction in
 * onDamage, whose answer sets releaseTime_.
 */
#include "characters/damage/damage_action.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/renew_contacts.hpp"
#include "characters/walking_character.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "foundation/collections/int_dictionaries.hpp"
#include "logic/damage/sided.hpp"
#include "physics/regions/character_color.hpp"

namespace quillon {

namespace {

/// Hidden for two sixtieths of a second in every six, but never while the game stands still.
bool blinkedOut() {
    // At 0.5 seconds this is 30 % 6 = 0, so hidden; at 0.55 it is 33 % 6 = 3, so shown.
    return engine::time::scale() >= 0.01f &&
           engine::truncateToInt(engine::time::now() * 60.0f) % 6 < 2;
}

}  // namespace

void NVWCBaseDamagable::whenCreated() {
    // Being enabled means being invulnerable here, so a character that can be hurt has to start
    // disabled.
    setEnabled(false);
}

int NVWCBaseDamagable::side() const {
    return character->side;
}

void NVWCBaseDamagable::whenTriggerEntered(engine::Collider& other) {
    Ref<KXSided> attacker;
    // canDamage fills in the attacker, so it must come before preDamage. That callback is asked
    // last, and sees only hits that would otherwise be taken.
    if (enabled() || !KXSideData::Shared()->canDamage(other, side(), attacker) ||
        !character->canBeInterruptedByPriority(priority()) || preDamage({attacker, other})) {
        return;
    }
    character->forcedSetCurrentAction(*this);
    handleDamageDirect(&other, attacker, attacker->damage());
}

bool NVWCBaseDamagable::handleDamage(engine::Collider* weaponCol, KXSided* weapon) {
    // Here preDamage comes before the priority test, so it can take over a hit that the present
    // action would have refused. That still counts as taken.
    if (preDamage({weapon, weaponCol})) {
        return true;
    }
    if (!character->forcedSetCurrentActionByPriority(*this)) {
        return false;
    }
    handleDamageDirect(weaponCol, weapon, damageOf(weapon));
    return true;
}

void NVWCBaseDamagable::handleDamageForced(engine::Collider* weaponCol, KXSided* weapon,
                                           float damage) {
    if (character->dead()) {
        return;
    }
    // The running action ends even when preDamage then takes the hit over.
    character->interrupCurrentAction();
    if (!preDamage({weapon, weaponCol})) {
        character->forcedSetCurrentAction(*this);
        handleDamageDirect(weaponCol, weapon, damage);
    }
}

void NVWCBaseDamagable::handleDamageDirect(engine::Collider* weaponCol, KXSided* weapon,
                                           float damage) {
    // Health goes first, because dead() decides below on the invulnerable time and the reaction.
    character->health.setCurrent(character->health.current() - damage);
    const Vec2 knockBack =
        damageThrowVelocity * Vec2(character->facingRight() ? -1.0f : 1.0f, 1.0f);
    if (!character->dead()) {
        makeInvulnurable(invulnurableTime);
    }
    // onDamage has to run before throwWeight is read, since NVWCExtendedDamagable sets its weight
    // there.
    releaseTime_ = engine::time::now() + onDamage(weaponCol, weapon, damage);

    const Ref<engine::Body> body = controller().rbSafe();
    if (body) {
        // Unclamped, so a weight above 1 overshoots: from an x of 2 toward -5.5, a weight of 1.5
        // gives -9.25.
        body->setVelocity(engine::lerpUnclamped(body->velocity(), knockBack, throwWeight()));
    }
    if (weapon) {
        weapon->handleHit({body, side()});
    }
}

void NVWCBaseDamagable::makeInvulnurable(float duration) {
    // A new call replaces the old end, so a shorter duration can also cut the time short.
    disableTill_ = engine::time::now() + duration;
    setEnabled(true);
}

bool NVWCBaseDamagable::update() {
    return releaseTime_ > engine::time::now();
}

void NVWCBaseDamagable::eachFrame() {
    const bool over = engine::time::now() > disableTill_;
    if (colorManager) {
        // The last pass writes full alpha before the component is disabled, or the character could
        // stay hidden.
        colorManager->setColorImmediately(
            Color::white().withAlpha(!over && blinkedOut() ? 0.0f : 1.0f));
    }
    if (over) {
        renewContacts(object());
        setEnabled(false);
    }
}

float NVWCBaseDamagable::playReaction(int hurtGroup, int dieGroup) {
    if (character->dead()) {
        animController().setCurrentGroup(dieGroup);
        // An endless reaction keeps update answering true, so the death does not end by itself.
        return engine::infinity;
    }
    animController().PlayOneTime(hurtGroup);
    return animController().getCurrentAnimsPlayTime();
}

void NVWCBaseDamagable::describe(engine::TypeBuilder<NVWCBaseDamagable>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("colorManager", &NVWCBaseDamagable::colorManager)
        .field("damageThrowVelocity", &NVWCBaseDamagable::damageThrowVelocity)
        .field("invulnurableTime", &NVWCBaseDamagable::invulnurableTime)
        .method("makeInvulnurable", &NVWCBaseDamagable::makeInvulnurable);
}

float NVWalkingCharacterDamagable::onDamage(engine::Collider* weaponCol, KXSided* weapon,
                                            float /*damage*/) {
    if (weapon) {
        onTakeDamage(weaponCol, weapon);
    }
    return playReaction(takeDamageAnimationGroup, dieAnimationGroup);
}

void NVWalkingCharacterDamagable::describe(engine::TypeBuilder<NVWalkingCharacterDamagable>& type) {
    type.base<NVWCBaseDamagable>()
        .field("takeDamageAnimationGroup", &NVWalkingCharacterDamagable::takeDamageAnimationGroup)
        .field("dieAnimationGroup", &NVWalkingCharacterDamagable::dieAnimationGroup)
        .field("onTakeDamage", &NVWalkingCharacterDamagable::onTakeDamage);
}
ENGINE_REGISTER(NVWalkingCharacterDamagable);

void NVWCExtendedDamagable::whenCreated() {
    NVWCBaseDamagable::whenCreated();
    if (!soundObject) {
        soundObject = object();
    }
}

std::vector<int> NVWCExtendedDamagable::reactionTo(const KXSided* weapon) const {
    std::vector<int> values;
    // The default stands in when there is no weapon, no data or no entry for the side.
    if (!weapon || !data || !data->tryYoGet(weapon->Side(), values)) {
        for (const engine::audio::Id entry : defaultValues) {
            values.push_back(static_cast<int>(entry.value));
        }
    }
    return values;
}

float NVWCExtendedDamagable::onDamage(engine::Collider* /*weaponCol*/, KXSided* weapon,
                                      float /*damage*/) {
    const std::vector<int> values = reactionTo(weapon);
    // Weight is the last of the five entries, so this checked access also covers the plain
    // indexing below; a shorter reaction fails here.
    throwWeight_ = toThrowWeight(values.at(Weight));
    if (playHurtAlways || !character->dead()) {
        engine::audio::postEvent(values[HurtSound], *soundObject);
    }
    if (character->dead()) {
        engine::audio::postEvent(values[DeathSound], *soundObject);
    }
    return playReaction(values[HurtGroup], values[DeathGroup]);
}

void NVWCExtendedDamagable::describe(engine::TypeBuilder<NVWCExtendedDamagable>& type) {
    type.base<NVWCBaseDamagable>()
        .field("data", &NVWCExtendedDamagable::data)
        .field("playHurtAlways", &NVWCExtendedDamagable::playHurtAlways)
        .field("defaultValues", &NVWCExtendedDamagable::defaultValues)
        .field("soundObject", &NVWCExtendedDamagable::soundObject);
}
ENGINE_REGISTER(NVWCExtendedDamagable);

}  // namespace quillon
