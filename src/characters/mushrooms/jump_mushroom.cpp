/*
 * Builds a mushroom body in the level and throws the bodies that stay in its trigger. init()
 * creates the body, links it to its modifier and adds a notifier that calls handleTriggerStay() by
 * name. That method fires the modifier's outputs, plays the effect and sets the velocity, which
 * the modifier scales for gravity. spawnObject() makes the same body without link or notifier, so
 * it does not throw.
 */
#include "characters/mushrooms/jump_mushroom.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "foundation/layers.hpp"
#include "game/resources/resources.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "level_objects/effects/full_effect_cash.hpp"
#include "physics/contact_notifiers.hpp"
#include "physics/trampoline.hpp"

namespace quillon {

namespace {

constexpr int jumpGroup = 1;

}  // namespace

void KXJumpMushroomBody::whenCreated() {
    if (effectCash) {
        effectCash->ensureInitialization();
    }
}

void KXJumpMushroomBody::handleTriggerStay(engine::Collider& other) {
    const Ref<engine::Body> thrown = other.body();
    // Contact is reported for as long as it lasts, so the interval keeps one touch from throwing
    // again and again. It is shared by all bodies: a second one that arrives 0.1 s after a throw
    // has to wait. The start value of minus infinity lets the first touch through.
    if (other.isTrigger() || engine::time::now() - lastJumpTime_ < MIN_JUMP_INTERVAL || !thrown ||
        thrown->isKinematic() || thrown->layer() == layers::mushrooms) {
        return;
    }
    const Vec2 up = transform().up();
    modifier->fireTrigger(KXJumpMushroom::Out::Threw, this);
    playJumpEffect();
    lastJumpTime_ = engine::time::now();

    const auto listener = thrown->component<NVTrampoline::Listener>();
    if (listener && listener->throwedByTrampoline(nullptr, NVTrampoline::Mode::Fast, other,
                                                  modifier->controlDisabledTime)) {
        // A listener that accepts the throw is moved to a fixed point above the mushroom, so the
        // flight starts from the same place wherever he touched it. At (3, 2) with up (0, 1) that
        // is (3, 3); his depth is kept.
        listener->setLocation(engine::toVec3(Vec2(transform().position()) + up * jumpCenterOffset,
                                             listener->location().z));
        modifier->fireTrigger(KXJumpMushroom::Out::ThrewListener, this);
    }
    // Replaces the old velocity, so the speed of the fall has no effect on the throw.
    thrown->setVelocity(up * modifier->realThrowVelocty());
}

void KXJumpMushroomBody::playJumpEffect() {
    if (effectCash) {
        engine::Transform& effect =
            effectCash->PlayEffect(effectIndex, &transform(), {})->transform();
        effect.setLocalRotation({});
        effect.setLocalScale(Vec3(1.0f));
    }
    if (animController) {
        animController->playOneTime(jumpGroup, 0);
    }
}

void KXJumpMushroomBody::describe(engine::TypeBuilder<KXJumpMushroomBody>& type) {
    type.field("effectCash", &KXJumpMushroomBody::effectCash)
        .field("effectIndex", &KXJumpMushroomBody::effectIndex)
        .field("animController", &KXJumpMushroomBody::animController)
        .method("handleTriggerStay", &KXJumpMushroomBody::handleTriggerStay);
}
ENGINE_REGISTER(KXJumpMushroomBody);

float KXJumpMushroom::realThrowVelocty() const {
    // Height goes with the square of speed over gravity, so speed must grow with the square root
    // of gravity to keep the height. A sqrtGravityRate of 2 turns 10 into 20.
    return throwVelocity * KXResources::Shared().sqrtGravityRate;
}

Ref<KXJumpMushroomBody> KXJumpMushroom::makeBody(engine::Transform* under) const {
    const Ref<KXJumpMushroomBody> made = engine::instantiate(bodyRes, under);
    place(made->transform());
    return made;
}

void KXJumpMushroom::init(KXMap& map) {
    body = makeBody(&getParentTransfom(map));
    // handleTriggerStay() uses `modifier` without a check, so it is set before the notifier is
    // added.
    body->modifier = this;
    const auto notifier = body->addComponent<Trigger2DSerializableNotifier>();
    notifier->target = body;
    // Must match the name under which describe() registers the method.
    notifier->methodName = "handleTriggerStay";
}

Ref<engine::Transform> KXJumpMushroom::spawnObject(engine::Transform* under) {
    const Ref<KXJumpMushroomBody> preview = makeBody(under);
    preview->component<engine::Collider>()->setEnabled(false);
    return preview->transform();
}

void KXJumpMushroom::describe(engine::TypeBuilder<KXJumpMushroom>& type) {
    type.base<WithDepth<KXModifierObj>>()
        .field("throwVelocity", &KXJumpMushroom::throwVelocity)
        .field("bodyRes", &KXJumpMushroom::bodyRes)
        .field("controlDisabledTime", &KXJumpMushroom::controlDisabledTime);
}
ENGINE_REGISTER(KXJumpMushroom);

}  // namespace quillon
