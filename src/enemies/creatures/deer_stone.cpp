/*
 * Runs an errand in which a spirit follows its carrier to a stone, and flies home if the carrier
 * loses health on the way. One node class serves both ends, and `type` decides what it spawns and
 * how it answers its trigger. `offerSpirit` starts the following, and `receiveSpirit` ends it by
 * marking the spirit's own node through `spawner`. Each node saves its own `taken`, which also
 * stops it from reacting again.
 */
#include "enemies/creatures/deer_stone.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "characters/walking_character.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/all.hpp"
#include "foundation/actions/tweens.hpp"
#include "foundation/layers.hpp"
#include "game/level/map.hpp"
#include "game/resources/resource_cash.hpp"
#include "level_objects/camera/camera.hpp"

namespace quillon {

namespace {

constexpr float followDamping = 0.1f;
constexpr float flightHomeSpeed = 20.0f;
constexpr int arrivalGroup = 1;
constexpr int arrivedGroup = 2;

}  // namespace

void KXDeerSpirit::followCharacter(NVWalkingGameCharacter& carrier) {
    target = carrier;
    // Needed on every pickup, because `eachFrame` switches the component off when there is no
    // target.
    setEnabled(true);
    anchor_.x = carrier.tr().position().x;
    // Clears the speed left from an earlier trip, so the spring starts from rest.
    velocity_ = {};
    engine::audio::postEvent(pickupSound, object());
}

void KXDeerSpirit::unfollowTarget() {
    engine::audio::postEvent(looseSound, object());
    target = nullptr;
}

void KXDeerSpirit::setTaken() {
    engine::audio::postEvent(winEvent, object());
    object().setActive(false);
    target = nullptr;
}

void KXDeerSpirit::eachFrame() {
    if (!target) {
        setEnabled(false);
        return;
    }
    const Vec2 carrier = target->tr().position();
    // The anchor moves sideways only when the carrier gets further than `distance.x` from it. With
    // 1.5 and a carrier at 10, an anchor at 7 is pulled to 8.5, while one at 9 stays.
    anchor_ = {engine::clamp(anchor_.x, carrier.x - distance.x, carrier.x + distance.x),
               carrier.y + distance.y};
    transform().setPosition2D(
        KXCamera::spring2D(velocity_, transform().position(), anchor_, followDamping, spring));
}

void KXDeerSpirit::describe(engine::TypeBuilder<KXDeerSpirit>& type) {
    type.field("distance", &KXDeerSpirit::distance)
        .field("spring", &KXDeerSpirit::spring)
        .field("pickupSound", &KXDeerSpirit::pickupSound)
        .field("looseSound", &KXDeerSpirit::looseSound)
        .field("winEvent", &KXDeerSpirit::winEvent);
}
ENGINE_REGISTER(KXDeerSpirit);

void KXDeerStone::init(KXMap& level) {
    spawnObject(type == Type::Stone ? &level.transform() : level.rbTr().get());
    // `trigger_` is set by `spawnObject`, so the spawn has to come first.
    trigger_->TriggerEnterAction = bind(&KXDeerStone::handleTriggerEnter);
    map_ = level;
}

Ref<engine::Transform> KXDeerStone::spawnObject(engine::Transform* parent) {
    using namespace ResourceCash::Cash;
    Ref<engine::Transform> made;
    if (type == Type::Stone) {
        stone_ =
            Instantiate(Quillon_map_templates__deer_stone_template_TBAnimationController, parent);
        trigger_ = stone_->componentInChildren<Trigger2DEnterExitNotifier>();
        trigger_->object().setLayer(layers::goalStone);
        made = stone_->transform();
    } else {
        // The spirit is its own trigger notifier, so both references point to the same object.
        trigger_ = spirit =
            Instantiate(Quillon_map_templates__deer_spirit_template_KXDeerSpirit, parent);
        // `receiveSpirit` accepts a spirit only on this layer.
        spirit->object().setLayer(layers::pickups);
        spirit->spawner = this;
        made = spirit->transform();
    }
    made->setLocalPosition(pos3());
    return made;
}

// Must follow `init`, as both branches use what it spawned. A false state changes nothing.
void KXDeerStone::setState(const SavedState& state) {
    if (state.as<bool>()) {
        type == Type::Spirit ? markTaken() : showArrival(false);
    }
}

void KXDeerStone::handleTriggerEnter(engine::Collider& other) {
    if (!taken) {
        type == Type::Spirit ? offerSpirit(other) : receiveSpirit(other);
    }
}

void KXDeerStone::offerSpirit(const engine::Collider& other) {
    const auto carrier = NVWalkingGameCharacter::getCharacterFromCollider(&other);
    // A spirit that is already carried, or still flying home, can't be picked up.
    if (carrier && !spirit->followingCharacter() && !temporaryDisabled_) {
        spirit->followCharacter(*carrier);
        carrier->health.onChange.add(bind(&KXDeerStone::carrierHealthChanged));
    }
}

void KXDeerStone::receiveSpirit(const engine::Collider& other) {
    const Ref<KXDeerSpirit> brought = other.component<KXDeerSpirit>();
    if (brought && other.layer() == layers::pickups) {
        // Reaches the node that spawned the spirit, so that both ends of the errand count as done.
        brought->spawner->markTaken();
        showArrival(true);
        map_->deerSpiritTaken(*this, *brought);
    }
}

void KXDeerStone::carrierHealthChanged(KXAmount& health, float old) {
    // Only a loss counts: a change from 3 to 2 drops the spirit, one from 2 to 3 doesn't.
    if (taken || !spirit->followingCharacter() || health.current() >= old) {
        return;
    }
    // Has to come before `unfollowTarget`, which clears the target whose listener is removed here.
    stopWatchingCarrier();
    spirit->unfollowTarget();
    temporaryDisabled_ = true;
    // The time grows with the distance, which keeps the speed even: 10 units take half a second.
    const float seconds = glm::distance(spirit->transform().position(), pos3()) / flightHomeSpeed;
    const auto flight = std::make_shared<JumpTo>(seconds, spirit->transform(), pos3());
    flight->onFinish.add(bind([this] { temporaryDisabled_ = false; }));
    flight->fire();
}

void KXDeerStone::stopWatchingCarrier() {
    if (spirit->target) {
        spirit->target->health.onChange.removeAllOf(*this);
    }
}

// The listener is removed first, because `setTaken` forgets the carrier.
void KXDeerStone::markTaken() {
    taken = true;
    stopWatchingCarrier();
    spirit->setTaken();
}

// A restored stone goes straight to its arrived look; only a fresh delivery plays the arrival
// clip. Either way its trigger is switched off for good.
void KXDeerStone::showArrival(bool animated) {
    stone_->setCurrentGroup(arrivedGroup);
    if (animated) {
        stone_->playOneTime(arrivalGroup);
    }
    taken = true;
    trigger_->component<engine::Collider>()->setEnabled(false);
}

void KXDeerStone::describe(engine::TypeBuilder<KXDeerStone>& type) {
    type.base<KXModifierPos>().field("type", &KXDeerStone::type);
}
ENGINE_REGISTER(KXDeerStone);

}  // namespace quillon
