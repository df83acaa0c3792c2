/*
 * Runs a blast as a series of trigger colliders that are switched on one after another. explode()
 * starts the first wave, eachPhysicsStep() moves on to the next when its time is up, and
 * whenTriggerEntered() sorts out each body that a wave touches. The banlist links them: it bars a
 * body from being caught twice in one blast, and also holds the state of the characters being
 * carried. The component's enabled flag doubles as the sign that a blast is running.
 */
#include "physics/wind_bomb.hpp"

#include "characters/walking_character.hpp"
#include "engine/physics/all.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "logic/damage/side_data.hpp"

namespace quillon {

namespace {

/// Longer for bodies farther off, so that those are pushed harder.
Vec2 blastDirection(Vec2 offset) {
    // The result is as long as the square root of the distance: a body 4 away gets a length of 2.
    // At the very centre there is no direction to take, and dividing would fail, so the body goes
    // straight up.
    const float distance = glm::length(offset);
    return distance < 0.0001f ? Vec2(0.0f, 1.0f) : offset / std::sqrt(distance);
}

}  // namespace

bool NVWindBomb::CaughtObject::applyForce(float force) {
    // Entries that are only barred keep the default leftTime of -1, so they end here at every
    // step.
    if (leftTime <= 0.0f || !body) {
        // Forgotten at once, as the pool may hand it to someone else.
        if (const Ref<NVFullEffect> finished = std::exchange(effect, nullptr)) {
            finished->Stop();
        }
        return false;
    }
    const float wanted = glm::length(targetVel);
    const Vec2 outward = engine::normalized(targetVel);
    // Only the speed along the push counts, and a body that is fast enough is never braked. The
    // force fades as the body nears its goal: wanting 12 and having 3 gives an effort of 0.75. A
    // body moving inward would come out above 1, hence the cap.
    if (const float speed = glm::dot(outward, body->velocity()); speed < wanted) {
        const float effort = std::min(1.0f, (wanted - speed) / wanted);
        body->addForce(outward * std::min(1.0f, body->mass()) * force * effort);
    }
    leftTime -= engine::time::delta();
    if (effect) {
        effect->transform().setLocalPosition2D(body->position());
    }
    return true;
}

void NVWindBomb::explode() {
    // Has to come before the test of enabled(), or a component that starts out enabled would pass
    // for a running blast.
    ensure();
    if (enabled() || waves.empty()) {
        return;
    }
    time_ = 0.0f;
    index_ = 0;
    setEnabled(true);
    switchWave(true);
}

void NVWindBomb::explodeAtPos(Vec3 position) {
    rb->setPosition(position);
    explode();
}

void NVWindBomb::flowCharacter(engine::Body& body, NVWalkingGameCharacter& /*character*/,
                               Vec2 relativePos) {
    const engine::Transform& carried = body.transform();
    // The direction's length carries over into the speed: a length of 2 with a targetVel of 6 asks
    // for 12.
    banlist.push_back({body, windDuration, relativePos * targetVel,
                       characterEffect.playAtPos(carried.localPosition(), carried.parent())});
}

void NVWindBomb::whenCreated() {
    ensure();
    characterEffect.ensure();
}

void NVWindBomb::eachPhysicsStep() {
    bool carrying = false;
    for (CaughtObject& caught : banlist) {
        // The call stands on the right of |=, so every entry gets its step even when an earlier
        // one is still carrying.
        carrying |= caught.applyForce(maxForce);
    }
    time_ += engine::time::delta();
    if (index_ < waves.size()) {
        if (time_ > waveDuration) {
            // The old collider goes off before the index moves, and the new one comes on after.
            // Past the last wave the second call does nothing.
            switchWave(false);
            time_ = 0.0f;
            ++index_;
            switchWave(true);
        }
    } else if (!carrying) {
        // Reached only after the last wave is over and nobody is carried any more. Clearing the
        // list lets the next blast catch the same bodies again.
        setEnabled(false);
        banlist.clear();
    }
}

void NVWindBomb::whenTriggerEntered(engine::Collider& other) {
    const Ref<engine::Body> body = other.body();
    const auto isBody = [&](const CaughtObject& caught) { return caught.body == body; };
    // The index is tested first because waves[index_] is read below, and the blast may outlast its
    // waves while it carries someone.
    if (index_ >= waves.size() || !body || body->isKinematic() || body->mass() >= maxMassToEffect ||
        std::ranges::any_of(banlist, isBody)) {
        return;
    }
    const float force = waves[index_].force;
    const Vec2 direction = blastDirection(body->position() - rb->position());
    const Ref<NVWalkingGameCharacter> character = body->component<NVWalkingGameCharacter>();
    if (force > 0.0f && character && KXSideData::Shared()->canDamage(side, character->side)) {
        flowCharacter(*body, *character, direction);
        return;
    }
    // A character that was not carried off is barred but gets no impulse.
    banlist.push_back({body});
    if (force > 0.0f && !character) {
        body->addImpulse(direction * force * std::min(1.0f, body->mass()));
    }
}

void NVWindBomb::ensure() {
    // Runs once, whether whenCreated() or explode() comes first. A second run would switch off a
    // blast that had already begun.
    if (std::exchange(ensured_, true)) {
        return;
    }
    for (const Wave& wave : waves) {
        wave.col->setEnabled(false);
    }
    setEnabled(false);
}

void NVWindBomb::switchWave(bool on) const {
    if (index_ < waves.size()) {
        waves[index_].col->setEnabled(on);
    }
}

void NVWindBomb::Wave::describe(engine::TypeBuilder<Wave>& type) {
    type.field("col", &Wave::col).field("force", &Wave::force);
}

void NVWindBomb::describe(engine::TypeBuilder<NVWindBomb>& type) {
    type.base<NVFEComponent>()
        .field("rb", &NVWindBomb::rb)
        .field("waveDuration", &NVWindBomb::waveDuration)
        .field("waves", &NVWindBomb::waves)
        .field("extraNetForce", &NVWindBomb::extraNetForce)
        .field("windDuration", &NVWindBomb::windDuration)
        .field("targetVel", &NVWindBomb::targetVel)
        .field("maxForce", &NVWindBomb::maxForce)
        .field("maxMassToEffect", &NVWindBomb::maxMassToEffect)
        .field("characterEffect", &NVWindBomb::characterEffect)
        .field("side", &NVWindBomb::side)
        .method("explode", &NVWindBomb::explode)
        .method("explodeAtPos", &NVWindBomb::explodeAtPos);
}
ENGINE_REGISTER(NVWindBomb);

}  // namespace quillon
