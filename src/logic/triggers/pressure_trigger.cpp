/*
 * Turns repeated contact calls into a steady pressed state. Each accepted contact refills a
 * countdown that the physics step runs down, and only a change of state gives a sound and a
 * callback.
 */
#include "logic/triggers/pressure_trigger.hpp"

#include "animation/sound/sound_object.hpp"
#include "engine/audio/audio.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "game/tuning/pressure_plate_data.hpp"

namespace quillon {

namespace {

constexpr int lingeringSteps = 2;

}  // namespace

void KXPressureTrigger::setData(const PressurePlateData& data) {
    pressSound_ = data.pressSoundEvent;
    releaseSound_ = data.releaseSoundEvent;
}

void KXPressureTrigger::whenCreated() {
    addComponent<AKBasicGameObj>();
}

void KXPressureTrigger::whenTriggerStayed(engine::Collider& other) {
    const Ref<engine::Body> body = other.body();
    const bool weightless = !body || body->isKinematic();
    if ((ignoreKinematic && weightless) || other.isTrigger() ||
        ignoreLayers.contains(other.layer())) {
        return;
    }
    rb_ = body;
    stepsLeft_ = lingeringSteps;
}

void KXPressureTrigger::eachPhysicsStep() {
    // After the last contact the count goes 2, 1, 0 and the plate is still down; the third step
    // makes it -1 and releases.
    const bool down = rb_ && --stepsLeft_ >= 0;
    if (down) {
        // Only further stay calls renew the press, so the resting body is kept awake.
        rb_->wake();
    } else {
        rb_ = nullptr;
    }
    // The new state is stored first, so State() is already right inside the callback.
    if (std::exchange(state_, down) != down) {
        engine::audio::postEvent(down ? pressSound_ : releaseSound_, object());
        stateChanged(*this);
    }
}

void KXPressureTrigger::describe(engine::TypeBuilder<KXPressureTrigger>& type) {
    type.field("ignoreKinematic", &KXPressureTrigger::ignoreKinematic)
        .field("ignoreLayers", &KXPressureTrigger::ignoreLayers);
}
ENGINE_REGISTER(KXPressureTrigger);

}  // namespace quillon
