/*
 * Turns one numbered input into calls on the hero, the control scheme, the map, the camera or the
 * time scale. Two inputs are questions and return a value at once; the others are offered in turn
 * to three command methods, one for each area, and return an empty value. Hero and level are
 * looked up through the map on each use, so the inputs also work before init has stored it. Kills
 * go through one damage source shared by the level, which has to be given its side before each
 * blow.
 */
#include "logic/level/map_slots.hpp"

#include "characters/player/player.hpp"
#include "engine/physics/body.hpp"
#include "foundation/time_scale.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "game/tuning/game_values.hpp"
#include "hud/in_level/game_hud.hpp"
#include "input/schemes/base_control.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/tutorials/freeze_character.hpp"
#include "menus/menu_manager.hpp"
#include "physics/movers/feet.hpp"

namespace quillon {

namespace {

KXBaseControl& controls() {
    return *KXLevelContext::Shared()->GrowthManager();
}

}  // namespace

Ref<KXMapSlots::single> KXMapSlots::sided(KXMap& map) {
    // The source is looked up by its type, and generateSided is handed over as the way to make it.
    // It hangs under the map's transform.
    return NVDependentSingelton::Instance()->InstanceForType<single>(
        [&] { return generateSided(map); });
}

Ref<KXMapSlots::single> KXMapSlots::generateSided(KXMap& map) {
    return engine::createObject("slots side", &map.transform())->addComponent<single>();
}
ENGINE_REGISTER(KXMapSlots::single);

KXMap& KXMapSlots::level() const {
    // Nodes further up the level's list may send inputs before `init`.
    return map_ ? *map_ : *componentInParents<KXMap>();
}

// The character is read from the map at each call and not kept, so a replaced character is picked
// up by the next input.
KXCharacter2& KXMapSlots::hero() const {
    return *level().character;
}

void KXMapSlots::init(KXMap& map) {
    map_ = map;
}

Value KXMapSlots::handleInput(int port, const Value& payload) {
    switch (const auto input = static_cast<In>(port)) {
        case In::GetHeroBody:
            return hero().rb();
        case In::IsHeroDead:
            return hero().dead() ? 1 : 0;
        default:
            // An input has a case in at most one of the three methods, so their order does not
            // matter. A number without an enumerator, such as 21, passes through all of them
            // without effect.
            commandHero(input, payload);
            commandControls(input, payload);
            commandLevel(input, payload);
            return {};
    }
}

void KXMapSlots::commandHero(In input, const Value& payload) const {
    const auto heroInPayload = [&] {
        // HurtHero and BounceHero act on the character that owns the body in the payload, which
        // need not be the one hero() returns. If no character is found for the body, the input
        // does nothing.
        return KXCharacter2::getCharacterFromRigidbody(payload.tryObject<engine::Body>());
    };
    switch (input) {
        case In::HideHero:
        case In::ShowHero:
            return hero().object().setActive(input == In::ShowHero);
        case In::FreezeHero:
            return freezeCharacter(hero(), payload.asFloat());
        case In::HurtHero:
            if (const auto victim = heroInPayload()) {
                victim->handleDamage(1);
            }
            return;
        case In::BounceHero:
            if (const auto jumper = heroInPayload()) {
                jumper->hitToSomethingFromAbove();
            }
            return;
        case In::DoubleJumpOn:
        case In::DoubleJumpOff:
            hero().doubleJumpEnabled = input == In::DoubleJumpOn;
            return;
        case In::InterruptHero:
            hero().cancelWalkTarget();
            hero().cancelBoost();
            hero().character().interruptByPriority(payload.asInt());
            return;
        case In::Walk:
            // The payload is a direction and not a point in the level, although the call is named
            // after a target.
            hero().walkToTarget(
                WalkArgs::construct(payload.asVector(), false, walkType::direction));
            return;
        default:
            return;
    }
}

void KXMapSlots::commandControls(In input, const Value& payload) const {
    switch (input) {
        case In::ControlsOff:
            controls().setIngameEnabled(false);
            // A walk that was already ordered has its own target, so it is cancelled as well.
            // SetControlsEnabled with 0 switches the same controls off but leaves that target in
            // place.
            return hero().cancelWalkTarget();
        case In::ControlsOn:
            return controls().setIngameEnabled(true);
        case In::SetControlsEnabled:
            return controls().setIngameEnabled(payload.asInt() != 0);
        case In::MushroomJumpOff:
        case In::MushroomJumpOn:
            return controls().setControlEnabled(KXBaseControl::MushroomJump,
                                                input == In::MushroomJumpOn);
        case In::SetAttackEnabled:
            return controls().setControlEnabled(KXBaseControl::Attack, payload.asInt() != 0);
        default:
            return;
    }
}

void KXMapSlots::commandLevel(In input, const Value& payload) const {
    using Finish = KXMap::FinishArgs;
    switch (input) {
        case In::FallFromScreen:
            return level().chrFallFromScreen();
        case In::SetGameSpeed:
            // The payload is a factor on the tuned speed and not an absolute scale: with a tuned
            // scale of 1.2, a payload of 0.5 sets 0.6, and 1 brings back 1.2.
            return TimeScaleManager::SetTimeScale(
                KXTimeLevel::Game, KXGameValues::Shared()->gamePlayTimeScale * payload.asFloat());
        case In::FinishLevel:
            // Freeze is for sublevels, where subLevel is 0 or more. A map without a path, or with
            // a negative subLevel, ends with Dance.
            return level().finishLevel(
                level().Path() && level().Path()->subLevel >= 0 ? Finish::Freeze : Finish::Dance);
        case In::FinishLevelWith:
            // The number is cast as it stands, so the wiring has to send a value of FinishArgs.
            return level().finishLevel(static_cast<Finish>(payload.asInt()));
        case In::FinishLevelAtOnce:
            return level().finishLevel(Finish::Imediate);
        case In::Kill:
            return kill(payload.asObject<engine::Component>());
        case In::ShiftWorld:
            return shiftWorld(payload.asVector());
        case In::SaveHere:
            return level().checkPointReached(nullptr);
        case In::OpenCinematicBars:
        case In::CloseCinematicBars:
            return KXLevelContext::Shared()->menuManager->gameHud->setCinematicOpen(
                input == In::OpenCinematicBars);
        default:
            return;
    }
}

void KXMapSlots::kill(const engine::Component* victim) const {
    // A null payload, or an object without an IDamagable component, leaves everything as it was.
    if (const auto damagable = victim ? victim->component<IDamagable>() : nullptr) {
        const Ref<single> killer = sided(level());
        // The source is shared, so without this call the blow would carry the side that its
        // previous user set.
        killer->setSide(damageSide);
        damagable->handleDamageForced(nullptr, killer, killer->damage());
    }
}

// Only the camera and the hero are moved, both by the same vector; the level's own objects stay
// where they are.
void KXMapSlots::shiftWorld(Vec3 shift) const {
    KXCamera::Shared()->shiftImmediate(shift);
    hero().feet().forceOnAir(0);
    hero().tr().setLocalPosition2D(hero().bottomPos() + shift);
}

void KXMapSlots::describe(engine::TypeBuilder<KXMapSlots>& type) {
    type.base<KXModifierPos>()
        .field("damageSide", &KXMapSlots::damageSide)
        .field("slots", &KXMapSlots::slots);
}
ENGINE_REGISTER(KXMapSlots);

}  // namespace quillon
