/*
 * Builds a pressure plate over the dragon's tail and links it to the dragon's look and to the
 * collider that blocks the way. `init` adds the sensor and the solid part of the tail, then starts
 * the closed clips. From there the sensor's callback drives everything: each change of its state
 * runs `tailChanged`, which squashes or restores the tail, fades the clips and switches the door's
 * object.
 */
#include "enemies/hazards/dragon_gate.hpp"

#include "animation/cutout/legacy/legacy_animation.hpp"
#include "animation/sprites/sprite.hpp"
#include "engine/physics/all.hpp"
#include "foundation/actions/tweens.hpp"
#include "foundation/layers.hpp"
#include "logic/triggers/pressure_trigger.hpp"

namespace quillon {

namespace {

// Shares of the tail's picture. The sensor reaches a little above the solid part.
constexpr Vec2 sensorShare{0.7f, 1.0f};
constexpr Vec2 solidShare{0.7f, 0.8f};
constexpr Vec3 pressedScale{1.0f, 0.7f, 1.0f};
constexpr float fadeTime = 0.15f;
constexpr float restingSpeed = 0.5f;

}  // namespace

void KXDragonGateBody::init() {
    addTailSensor();
    const Ref<engine::BoxCollider> solid = tailSprite->addCollider2D();
    // For a tail picture 2 units high the solid part is 1.6 high and the sensor 2.0.
    solid->setSize(tailSprite->LocalBounds().size() * solidShare);
    solid->object().setLayer(layers::creatures);

    state_ = State::closed;
    for (const Ref<ToonBoomAnimation>& part : anim) {
        part->addToQueue(closedClip)->speed = restingSpeed;
    }
}

void KXDragonGateBody::addTailSensor() {
    const engine::Transform& tail = tailSprite->transform();
    // The sensor is a sibling of the tail, not its child, so the squash that `tailChanged` gives
    // the tail doesn't shrink the sensor along with it.
    const Ref<engine::SceneObject> sensor = engine::createObject("tail trigger", tail.parent());
    sensor->setLayer(layers::creatures);
    sensor->transform().setLocalPosition(tail.localPosition());
    sensor->transform().setLocalRotation(tail.localRotation());
    sensor->transform().setLocalScale(tail.localScale());

    const auto zone = sensor->addComponent<engine::BoxCollider>();
    zone->setTrigger(true);
    zone->setSize(tailSprite->LocalBounds().size() * sensorShare);
    zone->setOffset(tailSprite->LocalBounds().center());

    const auto pressure = sensor->addComponent<KXPressureTrigger>();
    pressure->ignoreKinematic = true;
    pressure->ignoreLayers = layers::maskOf(layers::mushrooms);
    // The rest scale is captured here, while the tail is untouched. Read later, in the middle of a
    // tween, it would be a partly squashed scale, and the tail would never get back to its full
    // height.
    pressure->stateChanged = bind([this, restScale = tail.localScale()](KXPressureTrigger& plate) {
        tailChanged(plate.State(), restScale);
    });
}

void KXDragonGateBody::tailChanged(bool pressed, Vec3 restScale) {
    // Stops a tween that may still be running, as two of them would write the same scale.
    if (lastAction_) {
        lastAction_->stop();
    }
    lastAction_ = std::make_shared<ScaleTo>(TRIGGER_ANIM_TIME, tailSprite->transform(),
                                            pressed ? restScale * pressedScale : restScale);
    lastAction_->fire();

    for (const Ref<ToonBoomAnimation>& part : anim) {
        part->crossFade(pressed ? openingClip : closingClip, fadeTime)->speed = 1.0f;
        part->addToQueue(pressed ? openClip : closedClip)->speed = restingSpeed;
    }
    // The way opens or closes at once, without waiting for the opening or closing clip to end.
    doorColliderTr->object().setActive(!pressed);
}

void KXDragonGateBody::describe(engine::TypeBuilder<KXDragonGateBody>& type) {
    type.field("anim", &KXDragonGateBody::anim)
        .field("doorColliderTr", &KXDragonGateBody::doorColliderTr)
        .field("tailSprite", &KXDragonGateBody::tailSprite)
        .method("init", &KXDragonGateBody::init);
}
ENGINE_REGISTER(KXDragonGateBody);

}  // namespace quillon
