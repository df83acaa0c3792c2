/*
 * Spawns a figure when the level starts and turns input ports into walks, stops and animation
 * changes. The physics step runs only while there is work: a walk or an animation port enables it,
 * and it switches itself off after giving a standing figure its group. `nextAnimSlotIndex_`
 * carries the request from the ports and from `stop` to that step.
 */
#include "enemies/spawners/ambient_walker.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/controller.hpp"
#include "enemies/facing.hpp"
#include "engine/physics/all.hpp"
#include "game/level/map.hpp"

namespace quillon {

void KXWalkingCharacter::init(KXMap& map) {
    setEnabled(false);
    // A parent that arrived before the figure existed was kept in `parent_`, and is applied now.
    if (spawnObject(&map.transform()) && parent_) {
        body->Tr().setParent(parent_);
    }
}

Value KXWalkingCharacter::handleInput(int port, const Value& payload) {
    if (In{port} == In::SetParent) {
        parent_ = payload.asObject<engine::Transform>();
    }
    if (!body) {
        return {};
    }
    switch (In{port}) {
        case In::WalkRight:
            walk(1.0f);
            break;
        case In::WalkLeft:
            walk(-1.0f);
            break;
        case In::Stop:
            stop();
            break;
        case In::SetParent:
            body->Tr().setParent(parent_);
            break;
        case In::SetActive:
            body->object().setActive(payload.asInt() != 0);
            break;
        default:
            // Port 5 becomes group 0, and port 7 group 2.
            nextAnimSlotIndex_ = port - STATIC_SLOT_COUNT;
            setEnabled(true);
    }
    return {};
}

Ref<engine::Transform> KXWalkingCharacter::spawnObject(engine::Transform* under) {
    if (!characterRes) {
        return nullptr;
    }
    body = engine::instantiate(characterRes, under);
    if (const Ref<engine::Body> rb = body->rbSafe()) {
        rb->setSimulated(!hasMode(DisablePhysics));
    }
    body->Tr().setLocalPosition(pos3());
    dress(*body);
    return body->Tr();
}

void KXWalkingCharacter::updateSpawnedForEditor(engine::Transform& spawned) {
    KXSpawnerInterface::updateSpawnedForEditor(spawned);
    dress(*spawned.component<TBCharacterControllerBase>());
}

void KXWalkingCharacter::eachPhysicsStep() {
    // Taking the request out leaves -1, so each one is applied once.
    if (const int group = std::exchange(nextAnimSlotIndex_, -1); group >= 0) {
        // A standing figure adopts the group as its new idle one. A walking figure keeps its speed
        // and direction, changes only the animation, and leaves `idleAnimIndex` alone.
        if (!body->walking()) {
            idleAnimIndex = group;
            body->animController->setCurrentGroup(group);
            setEnabled(false);
            return;
        }
        const TBCharacterControllerBase::Walk walk = body->currentWalk();
        body->walkWithDirection(walk.speed, walk.direction, group);
    }
    time_ -= engine::time::delta();
    // A timed walk ends by the clock alone, a ranged one by whichever limit comes first.
    if (time_ < 0.0f || (!hasMode(WalkTimed) && hasLeftRange())) {
        stop();
    }
}

void KXWalkingCharacter::dress(TBCharacterControllerBase& figure) const {
    figure.animController->setColor(color);
    // Computed from the template's scale and not the figure's own, so that dressing a figure again
    // in the editor does not multiply the scale twice.
    figure.Tr().setLocalScale(characterRes->Tr().localScale() * scale);
    if (hasMode(StartReversed)) {
        flip(figure.Tr());
    }
}

void KXWalkingCharacter::walk(float direction) {
    // Without WalkTimed this is the time to cross the whole range: a width of 6 at speed 3 gives 2
    // seconds. It also ends the walk of a figure that is blocked before the edge.
    time_ = hasMode(WalkTimed) ? walkTime : walkRadius() / walkSpeed;
    body->walk(walkSpeed * direction);
    setEnabled(true);
}

void KXWalkingCharacter::stop() {
    body->stop(idleAnimIndex);
    // A group already asked for wins over the idle one. After a walk the step is still enabled, so
    // it applies the group and then rests.
    if (nextAnimSlotIndex_ < 0) {
        nextAnimSlotIndex_ = idleAnimIndex;
    }
}

bool KXWalkingCharacter::hasLeftRange() const {
    const float offset = body->Tr().localPosition().x - pos.x;
    // Only walking outwards counts. With a width of 4, a figure at -2.5 has left when it walks
    // left (2.5 > 2), but may walk right (-2.5) to come back in.
    return offset * engine::sign(body->currentWalkSpeed()) > walkRadius() / 2.0f;
}

void KXWalkingCharacter::describe(engine::TypeBuilder<KXWalkingCharacter>& type) {
    type.base<WithDepth<KXModifierPos>>()
        .field("characterRes", &KXWalkingCharacter::characterRes)
        .field("color", &KXWalkingCharacter::color)
        .field("walkTime", &KXWalkingCharacter::walkTime)
        .field("walkSpeed", &KXWalkingCharacter::walkSpeed)
        .field("mode", &KXWalkingCharacter::mode)
        .field("idleAnimIndex", &KXWalkingCharacter::idleAnimIndex)
        .field("scale", &KXWalkingCharacter::scale);
}
ENGINE_REGISTER(KXWalkingCharacter);

}  // namespace quillon
