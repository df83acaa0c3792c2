/*
 * Holds two effect parts that act on physics bodies. The first opens a trigger for a few physics
 * steps, hands each character that enters to a shared freezer and plays an effect on it. The
 * second looks for a body below, places its pushers and, a frame later, joins them to that body.
 * Both tell their effect through isVisible() how long to go on.
 */
#include "level_objects/effects/parts/physical_parts.hpp"

#include "characters/actions/freezer.hpp"
#include "characters/player/player_rules.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/all.hpp"
#include "level_objects/effects/full_effect_cash.hpp"

namespace quillon {

void NVFECharacterFreezerBomb::describe(engine::TypeBuilder<NVFECharacterFreezerBomb>& type) {
    type.field("trigger", &NVFECharacterFreezerBomb::trigger)
        .field("freezer", &NVFECharacterFreezerBomb::freezer)
        .field("buffEffect", &NVFECharacterFreezerBomb::buffEffect);
}
ENGINE_REGISTER(NVFECharacterFreezerBomb);

void NVFECharacterFreezerBomb::setUp() {
    setCatching(false);
    buffEffect.ensure();
}

void NVFECharacterFreezerBomb::Play() {
    // Set before catching starts, as eachPhysicsStep() counts down from it.
    leftUpdateCount_ = STATE_UPDATE_COUNT;
    setCatching(true);
    freezer->initializeFreeze();
}

bool NVFECharacterFreezerBomb::isVisible() {
    // Asking for visibility also updates the freezer, whose answer keeps the effect in play.
    return freezer->update();
}

void NVFECharacterFreezerBomb::setCatching(bool catching) {
    setEnabled(catching);
    if (trigger) {
        trigger->setEnabled(catching);
    }
    // Cleared on opening and on closing, so a body caught in one play can be caught again in the
    // next.
    caughtBodies_.clear();
}

void NVFECharacterFreezerBomb::eachPhysicsStep() {
    // The test reads the value before the decrement: from 2, successive calls see 2, 1 and 0, so
    // the third one closes the trigger.
    if (leftUpdateCount_-- == 0) {
        setCatching(false);
    }
}

void NVFECharacterFreezerBomb::whenTriggerEntered(engine::Collider& other) {
    const Ref<engine::Body> body = other.body();
    // A body with several colliders can enter several times; only its first insertion succeeds.
    // The id is stored before the character check, so other bodies are looked up just once too.
    if (!body || !caughtBodies_.insert(body->instanceId()).second) {
        return;
    }
    const auto victim = body->component<NVWalkingGameCharacter>();
    if (!victim || !freezer->tryAddCharacter(*victim)) {
        return;
    }
    // The effect is parented to the victim at half its height: for a height of 2 it sits 1 above
    // the origin. Characters the freezer refuses do not get here.
    if (const auto ice = buffEffect.playAtPos({0.0f, victim->height / 2.0f, 0.0f}, &victim->tr())) {
        ice->transform().setLocalScale(Vec3(1.0f));
    }
}

void KXGroundPusherEffect::pusherBody::describe(engine::TypeBuilder<pusherBody>& type) {
    type.field("rb", &pusherBody::rb)
        .field("sj", &pusherBody::sj)
        .field("offset", &pusherBody::offset)
        .field("rotation", &pusherBody::rotation);
}

void KXGroundPusherEffect::describe(engine::TypeBuilder<KXGroundPusherEffect>& type) {
    type.field("duration", &KXGroundPusherEffect::duration)
        .field("bodies", &KXGroundPusherEffect::bodies)
        .field("groundCheckDistance", &KXGroundPusherEffect::groundCheckDistance);
}
ENGINE_REGISTER(KXGroundPusherEffect);

void KXGroundPusherEffect::Play() {
    const engine::RayHit hit = engine::physics::raycast(
        transform().position(), {0.0f, -1.0f}, groundCheckDistance, KXCharacter::WalkableLayerMask);
    const Ref<engine::Body> ground = hit ? hit.collider->body() : nullptr;
    // With no body in reach endTime_ is left unchanged, so this call does not prolong the effect.
    if (!ground) {
        return;
    }
    for (const pusherBody& pusher : bodies) {
        // Each play puts the pushers back to their authored offsets, wherever the last one left
        // them.
        pusher.rb->transform().setLocalPosition(engine::toVec3(pusher.offset));
    }
    endTime_ = engine::time::now() + duration;
    startRoutine(connectNextFrame(ground));
}

engine::Routine KXGroundPusherEffect::connectNextFrame(Ref<engine::Body> ground) {
    // Leaves a frame between moving the transforms above and reading the bodies' positions for the
    // anchors.
    co_await engine::nextFrame();
    // The ground can be destroyed during the wait.
    if (!ground) {
        co_return;
    }
    for (const pusherBody& pusher : bodies) {
        pusher.sj->setConnectedBody(ground);
        // The anchor is expressed in the ground's own space, hence the conversion from the
        // pusher's position.
        pusher.sj->setConnectedAnchor(ground->localPoint(pusher.rb->position()));
        pusher.sj->setAngle(pusher.rotation);
    }
}

}  // namespace quillon
