/*
 * Turns hits on an enemy into health loss, and that loss into a flinch, a death or a brief effect.
 * Hits come in by whenTriggerEntered(), handleDamage() or handleDamageForced(), and all three go
 * through preNotifyStuff() and then handleSqueeze(). The reaction itself hangs on the health's
 * change event, so healthChanged() also answers losses from elsewhere. A flinch or death sets
 * time_, which update() counts down before it resumes the walk or destroys the character.
 */
#include "enemies/damage_reaction.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "animation/cutout/animation.hpp"
#include "characters/attacks/wind_weapon.hpp"
#include "characters/controller.hpp"
#include "characters/walking_character.hpp"
#include "enemies/enemy_action.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/all.hpp"
#include "game/tuning/game_values.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "logic/damage/side_data.hpp"
#include "logic/damage/sided.hpp"
#include "platform/social/achievements.hpp"

namespace quillon {

namespace {

// Holds back trigger hits only. After a loss at 1.0 s, a weapon that enters before 1.35 s is
// ignored, but handleDamage() and handleDamageForced() don't look at it.
constexpr float leastHitInterval = 0.35f;
constexpr float corpseFallTime = 3.0f;

constexpr std::string_view freezerName = "v_freeze";
// Matched by prefix, so a longer weapon name counts too. No entry is a prefix of another, so a
// weapon earns at most one of them.
constexpr std::pair<std::string_view, int> weaponAchievements[] = {
    {"v_spear", achievementIds::spearKill},
    {"v_spread", achievementIds::spreadKill},
    {"v_divinity", achievementIds::divinityKill},
};

}  // namespace

int KXWalkingCharacterSqueezeDetector::side() const {
    return character->side;
}

Ref<ITBAnimation> KXWalkingCharacterSqueezeDetector::anim() const {
    return cutoutController().anim();
}

bool KXWalkingCharacterSqueezeDetector::update() {
    time_ -= engine::time::delta();
    if (character->dead()) {
        fall();
        if (!isActive()) {
            character->destroySelf();
        }
        // A dead character stays in this action until it is destroyed, and never gets back to its
        // walk.
        return true;
    }
    if (!isActive()) {
        // Besides waking the body, this refreshes the armor, so a plate lost to the hit vanishes
        // as the flinch ends.
        cancel();
        controller().resume(walk_);
    }
    return isActive();
}

void KXWalkingCharacterSqueezeDetector::cancel() {
    refreshHealthVisibles();
    // So that whatever it still stands in hurts it afresh.
    if (const Ref<engine::Body> body = controller().rbSafe()) {
        body->setSimulated(false);
        body->setSimulated(true);
    }
}

bool KXWalkingCharacterSqueezeDetector::handleDamage(engine::Collider* weaponCol, KXSided* weapon) {
    if (!weapon || !character->canBeInterruptedByPriority(priority())) {
        return false;
    }
    preNotifyStuff();
    handleSqueeze(weaponCol, *weapon);
    return true;
}

void KXWalkingCharacterSqueezeDetector::handleDamageForced(engine::Collider* weaponCol,
                                                           KXSided* weapon, float /*damage*/) {
    if (!weapon || character->dead()) {
        return;
    }
    // Must come before the interruption, or the action that the hit found running would be lost to
    // notifyStuff().
    preNotifyStuff();
    character->interrupCurrentAction();
    handleSqueeze(weaponCol, *weapon);
}

void KXWalkingCharacterSqueezeDetector::refreshHealthVisibles() {
    // The index is -1 when findArmorNode() found nothing, which also covers an animation that
    // isn't a TBAnimation.
    if (armorNodeIndex_ >= 0) {
        anim().as<TBAnimation>()->setNodeEnabled(armorNodeIndex_,
                                                 character->health.current() > 1.0f);
    }
}

void KXWalkingCharacterSqueezeDetector::whenCreated() {
    armorNodeIndex_ = findArmorNode();
    if (takeHitEffect) {
        takeHitEffect->setEnabled(false);
    }
    character->health.onChange.add(bind(&KXWalkingCharacterSqueezeDetector::healthChanged));
}

void KXWalkingCharacterSqueezeDetector::whenTriggerEntered(engine::Collider& other) {
    // Filled in by canDamage(), the last of the checks, so it is used only once that has answered
    // true.
    Ref<KXSided> weapon;
    if (engine::time::now() - lastDamageTime_ < leastHitInterval ||
        !(activeAction() || character->canBeInterruptedByPriority(priority())) ||
        !KXSideData::Shared()->canDamage(other, side(), weapon)) {
        return;
    }
    weapon->handleHit({controller().rbSafe(), side()});
    preNotifyStuff();
    handleSqueeze(&other, *weapon);
}

int KXWalkingCharacterSqueezeDetector::findArmorNode() const {
    const Ref<TBAnimation> cutout = armorNodeName.empty() ? nullptr : anim().as<TBAnimation>();
    const Ref<TBAnimation::Node> armor = cutout ? cutout->findNode(armorNodeName) : nullptr;
    return armor ? cutout->indexOfNodeWithId(armor->ID) : -1;
}

void KXWalkingCharacterSqueezeDetector::preNotifyStuff() {
    lastActiveAction_ = character->activeAction();
}

void KXWalkingCharacterSqueezeDetector::handleSqueeze(engine::Collider* weaponCol,
                                                      KXSided& weapon) {
    // Lowering the health can make this the active action through healthChanged(), which is why
    // the callers save the previous one first. The kill is judged last, when dead() reflects this
    // hit.
    character->health.setCurrent(character->health.current() - weapon.damage());
    onTakeDamage(weaponCol, &weapon);
    notifyStuff(weapon);
}

void KXWalkingCharacterSqueezeDetector::notifyStuff(const KXSided& weapon) const {
    const Ref<KXAchievements> achievements = KXAchievements::Shared();
    if (!character->dead() || !achievements) {
        return;
    }
    // The checks up to endEdit() are independent, so one kill can count for several achievements.
    // Don't return between the two calls, or the edit stays open.
    achievements->beginEdit();
    if (lastActiveAction_ && lastActiveAction_->name().starts_with(freezerName)) {
        achievements->increasePermanantProgress(achievementIds::frozenKill, 1.0f);
    }
    if (KXSideData::Shared()->canDamage(weapon.Side(),
                                        KXGameValues::Shared()->gameNaturalDieReasonForEnemies) &&
        KXCharacter2WindBomb::countsForWindKill(*character)) {
        achievements->increasePermanantProgress(achievementIds::blownIntoHazard, 1.0f);
    }
    for (const auto& [prefix, achievement] : weaponAchievements) {
        if (weapon.name().starts_with(prefix)) {
            achievements->increasePermanantProgress(achievement, 1.0f);
        }
    }
    achievements->endEdit();
}

void KXWalkingCharacterSqueezeDetector::healthChanged(KXAmount& health, float old) {
    if (health.current() >= old) {
        return;
    }
    // Small hits add up until a flinch clears them. With a resistance of 2, hits of 1 are borne
    // twice, and the third makes 3 and causes the flinch.
    knockbackAmount_ += old - health.current();
    lastDamageTime_ = engine::time::now();
    if (character->dead()) {
        die();
    } else if (knockbackAmount_ > knockbackResistance) {
        flinch();
    } else if (takeHitEffect) {
        // Switched off first, so that an effect still showing from the last hit starts over.
        takeHitEffect->setEnabled(false);
        takeHitEffect->setEnabled(true);
    }
}

void KXWalkingCharacterSqueezeDetector::flinch() {
    knockbackAmount_ = 0.0f;
    // Read first, as taking over stops the walk.
    walk_ = controller().currentWalk();
    character->forcedSetCurrentAction(*this);
    time_ = playGroup(animController(), takeDamageAnimGroup);
    if (const Ref<engine::Body> body = controller().rbSafe()) {
        body->setVelocity({});
    }
}

void KXWalkingCharacterSqueezeDetector::die() {
    character->forcedSetCurrentAction(*this);
    NVAnimationController& animation = animController();
    animation.setCurrentGroup(anim_groups::none);
    if (const auto& states = animation.stateGroups().at(dieAnimGroup).states; states.size() == 2) {
        anim()->playAnimation(states[0].index, ClipMode::Once)->speed = states[0].speed;
        anim()->addToQueue(states[1].index)->speed = states[1].speed;
        // With a fallTime_ of 0.8, time_ becomes 3.8: the corpse lies still for 0.8 s, then falls
        // for 3 s before update() destroys it.
        fallTime_ = animation.getCurrentAnimsPlayTime();
        time_ = fallTime_ + corpseFallTime;
    } else {
        // Both timers run out in the same frame here, so the character is destroyed as its clip
        // ends, without falling.
        fallTime_ = time_ = playGroup(animation, dieAnimGroup);
    }
    if (const Ref<engine::Body> body = controller().rbSafe()) {
        // From here on fall() moves the corpse through its transform, so physics must let go of
        // it.
        body->setSimulated(false);
    }
}

void KXWalkingCharacterSqueezeDetector::fall() {
    const float step = engine::time::delta();
    if (fallTime_ > 0.0f) {
        fallTime_ -= step;
        return;
    }
    // The configured fallVelocity is the starting speed. With 2, a gravity of -10 and a step of
    // 0.1, it drops to 1 and the corpse still rises by 0.1.
    fallVelocity += engine::physics::gravity().y * step;
    engine::Transform& corpse = character->tr();
    corpse.setLocalPosition(corpse.localPosition() + Vec3(0.0f, fallVelocity * step, 0.0f));
}

void KXWalkingCharacterSqueezeDetector::describe(
    engine::TypeBuilder<KXWalkingCharacterSqueezeDetector>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("dieAnimGroup", &KXWalkingCharacterSqueezeDetector::dieAnimGroup)
        .field("takeDamageAnimGroup", &KXWalkingCharacterSqueezeDetector::takeDamageAnimGroup)
        .field("fallVelocity", &KXWalkingCharacterSqueezeDetector::fallVelocity)
        .field("armorNodeName", &KXWalkingCharacterSqueezeDetector::armorNodeName)
        .field("knockbackResistance", &KXWalkingCharacterSqueezeDetector::knockbackResistance)
        .field("takeHitEffect", &KXWalkingCharacterSqueezeDetector::takeHitEffect)
        .field("onTakeDamage", &KXWalkingCharacterSqueezeDetector::onTakeDamage);
}
ENGINE_REGISTER(KXWalkingCharacterSqueezeDetector);

void KXWalkingCharacteDamagableSoundSwitch::refreshHealthVisibles() {
    const int lastState = static_cast<int>(switchStates.size()) - 1;
    // With three states, a health of 2 picks index 1, while 0 is raised to index 0 and 5 is held
    // at index 2. The list needs at least one entry, or at() throws.
    const int state =
        engine::clamp(engine::roundToInt(character->health.current()) - 1, 0, lastState);
    engine::audio::setSwitch(switchGroup, switchStates.at(state),
                             anim().as<engine::Component>()->object());
    KXWalkingCharacterSqueezeDetector::refreshHealthVisibles();
}

void KXWalkingCharacteDamagableSoundSwitch::describe(
    engine::TypeBuilder<KXWalkingCharacteDamagableSoundSwitch>& type) {
    type.base<KXWalkingCharacterSqueezeDetector>()
        .field("switchGroup", &KXWalkingCharacteDamagableSoundSwitch::switchGroup)
        .field("switchStates", &KXWalkingCharacteDamagableSoundSwitch::switchStates);
}
ENGINE_REGISTER(KXWalkingCharacteDamagableSoundSwitch);

}  // namespace quillon
