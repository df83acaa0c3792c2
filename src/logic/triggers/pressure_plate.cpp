/*
 * Builds a plate from a sprite, a trigger collider and a sensor, and turns the sensor's changes
 * into graph outputs and pictures. A change sends its output, swaps the frame and, on a oneTime
 * plate, locks it down. A restored press comes through giveAgain instead, which locks first and
 * then sends. Both need the sprite and sensor that init makes.
 */
#include "logic/triggers/pressure_plate.hpp"

#include <cmath>

#include "animation/sprites/sprite_sheet.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/sprite_renderer.hpp"
#include "foundation/layers.hpp"
#include "game/level/map.hpp"
#include "logic/blocks/custom_component_data.hpp"
#include "logic/triggers/pressure_trigger.hpp"

namespace quillon {

namespace {

enum PlateFrame { upFrame, downFrame };

}  // namespace

void KXPressurePlate::init(KXMap& map) {
    sprite_ = generateBody(&getParentTransfom(map));
    // Not on the ground's layer, where it would hide the ground from the feet of whoever is on it.
    sprite_->object().setLayer(layers::areas);
    sprite_->addComponent<engine::BoxCollider>()->setTrigger(true);

    sensor_ = sprite_->addComponent<KXPressureTrigger>();
    sensor_->setData(data());
    sensor_->ignoreLayers = layers::maskOf(layers::mushrooms, layers::pickups);
    sensor_->stateChanged = bind(&KXPressurePlate::stateChanged);
    // Frame updates serve only the colour wave, so a kind without one leaves the node off. The
    // sensor is a separate component and still reports.
    setEnabled(data().colorAnimEnabled);
}

const PressurePlateData& KXPressurePlate::data() const {
    return KXCustomComponentData::Shared()->pressurePlates[plateIndex];
}

// Also serves spawnObject, so it makes only the picture; init adds the collider and sensor.
Ref<engine::SpriteRenderer> KXPressurePlate::generateBody(engine::Transform* under) const {
    const auto picture =
        engine::createObject("pressure plate", under)->addComponent<engine::SpriteRenderer>();
    picture->sprite = data().frames.at(upFrame);
    picture->setSharedMaterial(data().sheet->material);
    picture->color = Color::neutral();
    place(picture->transform());
    picture->transform().setLocalScale(Vec3(scale));
    return picture;
}

Ref<engine::Transform> KXPressurePlate::spawnObject(engine::Transform* under) {
    return generateBody(under)->transform();
}

void KXPressurePlate::updateSpawnedForEditor(engine::Transform& spawned) {
    KXSpawnerInterface::updateSpawnedForEditor(spawned);
    spawned.setLocalScale(Vec3(scale));
}

void KXPressurePlate::stateChanged(KXPressureTrigger& sensor) {
    const bool down = sensor.State();
    fireTrigger(down ? Out::Pressed : Out::Released, this);
    sprite_->sprite = data().frames.at(down ? downFrame : upFrame);
    if (down && oneTime) {
        stayDown();
    }
}

void KXPressurePlate::stayDown() {
    staysDown_ = true;
    sprite_->sprite = data().frames.at(downFrame);
    // With both off no release follows, and the sensor's State() keeps its last value.
    sensor_->setEnabled(false);
    sensor_->component<engine::Collider>()->setEnabled(false);
}

void KXPressurePlate::giveAgain() {
    if (!oneTime || staysDown_) {
        return;
    }
    stayDown();
    fireTrigger(Out::Pressed, this);
}

void KXPressurePlate::eachFrame() {
    if (!sprite_ || !sprite_->isVisible()) {
        return;
    }
    const PressurePlateData& kind = data();
    // The sine is shifted from -1..1 to 0..1: a quarter through the cycle it gives 1, which is
    // Color2, and at three quarters 0, which is Color1. A plate that is down holds 0.5. staysDown_
    // is tested too, because giveAgain presses without the sensor.
    const float wave =
        std::sin(2 * engine::pi * engine::repeat(engine::time::now() / kind.colorAnimDuation, 1));
    sprite_->color = engine::lerpUnclamped(kind.Color1, kind.Color2,
                                           sensor_->State() || staysDown_ ? 0.5f : (wave + 1) / 2);
}

void KXPressurePlate::describe(engine::TypeBuilder<KXPressurePlate>& type) {
    type.base<WithDepth>()
        .field("plateIndex", &KXPressurePlate::plateIndex)
        .field("scale", &KXPressurePlate::scale)
        .field("oneTime", &KXPressurePlate::oneTime);
}
ENGINE_REGISTER(KXPressurePlate);

}  // namespace quillon
