/*
 * Spawned copies move between two lists: `cash_` holds the idle ones and `screenObjects_` those
 * out in the level. Both the clock in `eachFrame` and the `SpawnNow` input end in `spawnObject`,
 * which takes an idle copy, or makes one, and asks the level's area checker to call `onLieve` when
 * it leaves. `onLieve` puts the copy back among the idle ones. Nothing spawns until a block has
 * been set, either by `init` or by the `SetBlock` input.
 */
#include "level_objects/spawners/object_spawner.hpp"

#include "engine/physics/body.hpp"
#include "game/level/game_area_checker.hpp"
#include "game/level/map.hpp"
#include "logic/graph/map_object.hpp"

namespace quillon {

void KXObjectSpawner::init(KXMap& map) {
    map_ = map;
    if (objectToSpawn) {
        setObjectToBeSpawned(*objectToSpawn);
    }
    if (initiallyDisabled) {
        setEnabled(false);
    }
}

KXMap& KXObjectSpawner::level() const {
    // Blocks send their inputs before `init`.
    return map_ ? *map_ : *componentInParents<KXMap>();
}

Value KXObjectSpawner::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::Enable:
            setEnabled(true);
            break;
        case In::Disable:
            setEnabled(false);
            break;
        case In::SpawnNow:
            spawnOnRequest();
            break;
        case In::SetParent:
            setParent(&level(), payload.asObject<engine::Transform>());
            break;
        case In::SetBlock:
            setObjectToBeSpawned(*payload.asObject<engine::Component>()->component<KXMapObject>());
            break;
    }
    return {};
}

// The block itself becomes the hidden template that copies are made from. Setting it also starts
// the clock, so with a period of 2 the first timed copy comes just over 2 seconds later.
void KXObjectSpawner::setObjectToBeSpawned(KXMapObject& block) {
    if (std::exchange(hasBlock_, true)) {
        return;
    }
    objectToSpawn = block;
    block.object().setActive(false);
    for (int i = 0; i < estimatedMaxObject; ++i) {
        addNewObjectToCash();
    }
    resetTime();
}

void KXObjectSpawner::addNewObjectToCash() {
    cash_.push_back(engine::instantiate(objectToSpawn, &level().transform()));
    cash_.back()->object().setActive(false);
}

void KXObjectSpawner::eachFrame() {
    time_ -= engine::time::delta();
    // The clock is reset only when there is room. At the limit `time_` goes on falling below zero,
    // so a place that becomes free is filled on the next frame.
    if (time_ < 0 && count() < maxObjectLimit) {
        resetTime();
        spawnObject();
    }
}

void KXObjectSpawner::spawnOnRequest() {
    if (!allowCustomSpawn) {
        return;
    }
    // The limit for the clock is not applied here. With nothing made ahead, the first request
    // makes a copy and the second moves that same copy back to the start.
    if (cash_.empty() && !screenObjects_.empty()) {
        KXMapObject& oldest = *screenObjects_.front();
        // The old check must end before the copy is reused, or it could still report the copy as
        // gone after its new spawn. It stays active because `spawnObject` takes it again at once.
        level().areaChecker->stopChecking(oldest.tr());
        onLieve(oldest, true);
    }
    spawnObject();
}

void KXObjectSpawner::spawnObject() {
    if (!hasBlock_) {
        return;
    }
    if (cash_.empty()) {
        addNewObjectToCash();
    }
    const Ref<KXMapObject> copy = screenObjects_.emplace_back(cash_.back());
    cash_.pop_back();

    copy->tr().setParent(&level().transform(), engine::Transform::Keep::Local);
    copy->setLocation(engine::toVec3(getRealPosForEditor(&level())));
    if (resetRotationOnSpawn) {
        copy->tr().setLocalRotation({});
    }
    copy->object().setActive(true);
    // The threshold is on the squared length, so a speed below about 0.03 counts as none and the
    // body's velocity is left alone.
    if (engine::lengthSquared(spawnVelocity) > 0.001f) {
        copy->rb->setVelocity(spawnVelocity);
    }
    level().areaChecker->checkObjectLieveGameArea(
        copy->tr(), bind([this, copy] { onLieve(*copy, false); }), Vec2(4));
    fireTrigger(Out::Spawned, copy->rb);
}

void KXObjectSpawner::onLieve(KXMapObject& copy, bool keepActive) {
    copy.object().setActive(keepActive);
    cash_.emplace_back(copy);
    std::erase(screenObjects_, &copy);
}

void KXObjectSpawner::describe(engine::TypeBuilder<KXObjectSpawner>& type) {
    type.base<KXModifierWithTransform>()
        .field("maxObjectLimit", &KXObjectSpawner::maxObjectLimit)
        .field("estimatedMaxObject", &KXObjectSpawner::estimatedMaxObject)
        .field("objectToSpawn", &KXObjectSpawner::objectToSpawn)
        .field("spawnVelocity", &KXObjectSpawner::spawnVelocity)
        .field("period", &KXObjectSpawner::period)
        .field("initiallyDisabled", &KXObjectSpawner::initiallyDisabled)
        .field("allowCustomSpawn", &KXObjectSpawner::allowCustomSpawn)
        .field("resetRotationOnSpawn", &KXObjectSpawner::resetRotationOnSpawn);
}
ENGINE_REGISTER(KXObjectSpawner);

}  // namespace quillon
