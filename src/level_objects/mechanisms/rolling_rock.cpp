/*
 * Turns the motion and contacts of a rock into sound events. Contacts with the sound layers are
 * counted as they begin and end, and each physics step decides from that count, the spin and the
 * visibility whether the rolling sound should play. The component is enabled only while the rock
 * can be heard, so being seen is what starts the steps, and a step past the deadline ends them.
 */
#include "level_objects/mechanisms/rolling_rock.hpp"

#include <cmath>

#include "engine/audio/audio.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"

namespace quillon {

namespace {

constexpr float audibleTimeOutOfView = 1.0f;
constexpr float longestIgnoredBounce = 0.15f;

}  // namespace

void KXRollingRockBehaviour::onCreate() {
    // Silent until `whenBecameVisible` enables it.
    setEnabled(false);
    if (akJumpSound) {
        rb->addComponent<NVTrampolineJumperAdapter>()->listener = this;
    }
}

void KXRollingRockBehaviour::whenDestroyed() {
    // A rolling sound may still be playing, and no later step would post its stop.
    engine::audio::stopAll(object());
}

Value KXRollingRockBehaviour::handleInput(int, const Value&) {
    engine::audio::postEvent(akHitGround, object());
    return {};
}

bool KXRollingRockBehaviour::throwedByTrampoline(NVTrampoline*, NVTrampoline::Mode,
                                                 engine::Collider&, float) {
    if (enabled()) {
        engine::audio::postEvent(akJumpSound, object());
    }
    return true;
}

Vec3 KXRollingRockBehaviour::location() const {
    return engine::toVec3(rb->position());
}

void KXRollingRockBehaviour::whenBecameVisible() {
    // Infinity means no deadline while the rock is in view.
    invisibilityTime_ = engine::infinity;
    setEnabled(true);
}

void KXRollingRockBehaviour::whenBecameInvisible() {
    invisibilityTime_ = engine::time::now() + audibleTimeOutOfView;
}

void KXRollingRockBehaviour::whenCollisionEntered(const engine::Collision& collision) {
    if (!makesSound(collision)) {
        return;
    }
    // Compares with the velocity saved at the last step, so it measures the jolt: a fall at 8
    // stopped dead gives 8 and sounds at the default threshold of 5, while a smooth roll onto new
    // ground does not.
    if (enabled() && !touching() &&
        glm::distance(rb->velocity(), lastVelocity_) > hitSoundMinVelocity) {
        engine::audio::postEvent(akHitGround, object());
    }
    // Counted even when no sound is made, so that each exit has an entry to match.
    ++touchingLayerCount_;
    collisionEndTime_ = engine::infinity;
}

void KXRollingRockBehaviour::whenCollisionExited(const engine::Collision& collision) {
    if (makesSound(collision) && --touchingLayerCount_ == 0) {
        collisionEndTime_ = engine::time::now();
    }
}

void KXRollingRockBehaviour::eachPhysicsStep() {
    const bool heard = invisibilityTime_ > engine::time::now();
    // Must come before the component is disabled, as this last step is what stops the rolling
    // sound.
    setRolling(heard && touching() && std::abs(rb->angularVelocity()) > minRollAngularSpeedForRoll);
    setEnabled(heard);
    lastVelocity_ = rb->velocity();
}

bool KXRollingRockBehaviour::touching() const {
    // The end time is infinite during contact. A rock that leaves the ground at 10.0 counts as
    // touching until 10.15, so small bounces neither break the roll nor sound as hits.
    return engine::time::now() < collisionEndTime_ + longestIgnoredBounce;
}

bool KXRollingRockBehaviour::makesSound(const engine::Collision& collision) const {
    return collision.other && !collision.other->isTrigger() &&
           soundLayer.contains(collision.other->layer());
}

void KXRollingRockBehaviour::setRolling(bool rolling) {
    // Posts only on a change, so starts and stops alternate.
    if (std::exchange(playingRollSound_, rolling) != rolling) {
        engine::audio::postEvent(rolling ? akRollStart : akRollStop, object());
    }
}

void KXRollingRockBehaviour::describe(engine::TypeBuilder<KXRollingRockBehaviour>& type) {
    type.base<KXMapComponent>()
        .field("rb", &KXRollingRockBehaviour::rb)
        .field("akRollStart", &KXRollingRockBehaviour::akRollStart)
        .field("akRollStop", &KXRollingRockBehaviour::akRollStop)
        .field("akHitGround", &KXRollingRockBehaviour::akHitGround)
        .field("akJumpSound", &KXRollingRockBehaviour::akJumpSound)
        .field("soundLayer", &KXRollingRockBehaviour::soundLayer)
        .field("minRollAngularSpeedForRoll", &KXRollingRockBehaviour::minRollAngularSpeedForRoll)
        .field("hitSoundMinVelocity", &KXRollingRockBehaviour::hitSoundMinVelocity);
}
ENGINE_REGISTER(KXRollingRockBehaviour);

}  // namespace quillon
