/*
 * Builds a rope trap for a level and runs it. init spawns the trap body under the map and has
 * constructRope hang a rope and attach a winch to its last piece. After that the body picks its
 * animation frame by frame, depending on whether someone climbs the rope. Once the hero enters the
 * trigger, cathed ends both that choice and any further catch, and the hero is switched off after
 * a short delay.
 */
#include "physics/ropes/trap_rope.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "characters/player/player.hpp"
#include "engine/physics/all.hpp"
#include "foundation/actions/wait_sec.hpp"
#include "foundation/layers.hpp"
#include "foundation/scene/extensions.hpp"
#include "game/level/map.hpp"
#include "game/resources/resources.hpp"
#include "physics/ropes/rope.hpp"
#include "physics/ropes/rope_winch.hpp"

namespace quillon {

namespace {

constexpr float reelSpeed = 1.3f;
constexpr float reelInClimbers = -2.0f;
constexpr float ropeBehindBody = 0.01f;
constexpr float swallowTime = 0.4f;

}  // namespace

void KXTrapRopeBody::constructRope(float height, engine::Body* winchBody,
                                   engine::Transform* ropeParent) {
    cathed = false;
    object().setLayer(layers::triggers);

    // With no parent given, the rope becomes a sibling of the body, not its child, so its position
    // and scale have to be copied over from the body below.
    const Ref<NVRope> rope =
        engine::createObject("rope", ropeParent ? ropeParent : transform().parent().get())
            ->addComponent<NVRope>();
    rope->startingPoints = {{0.0f, 0.0f}, {0.0f, -height}};
    rope->setRopeResourceID(ropeIndex);
    // Fits a whole number of pieces into the height by stretching them. A height of 6 with pieces
    // of 0.7 gives floor(8.57) = 8 pieces of 0.75. The lower limit of 1 makes a rope shorter than
    // one piece a single piece of the full height, and avoids a division by zero.
    rope->setPieceLength(height / std::max(1.0f, std::floor(height / rope->PieceLength())));
    rope->transform().setPosition(
        transform().transformPoint(engine::toVec3(ropePosition, ropeBehindBody)));
    rope->transform().setLocalScale(transform().localScale());
    OrvexExtensionMethods::setLayerRecursively(rope->transform(), layers::ropes);

    winch = NVRopeEngine::construct(&transform(), *rope, nullptr, rope->pieceCount() - 1, reelSpeed,
                                    KXResources::Shared().gravityRate * reelInClimbers, winchBody);
    if (rope->hangsStraightDown()) {
        rope->rest();
    }
}

void KXTrapRopeBody::eachFrame() {
    if (cathed || !winch) {
        return;
    }
    // An unclimbed rope returns the animation to waiting. While it is climbed, a negative
    // idleAnimIndex leaves the current group as it is.
    if (!winch->rope->isClimbed()) {
        animController->setCurrentGroup(waitGroup);
    } else if (animController->idleAnimIndex >= 0) {
        animController->setCurrentGroup(pullGroup);
    }
}

void KXTrapRopeBody::whenTriggerEntered(engine::Collider& other) {
    if (cathed || other.layer() != layers::hero) {
        return;
    }
    const Ref<KXCharacter2> hero = KXCharacter2::getCharacterFromCollider(&other);
    if (!hero) {
        return;
    }
    hero->eatedByTrapRope();
    // Set at once, not after the delay, so that a second hero collider entering meanwhile is
    // ignored and eachFrame cannot replace the eating animation chosen next.
    cathed = true;
    animController->setCurrentGroup(eatGroup);
    WaitSec::ExecureDelayed(swallowTime, hero->bind([hero] { hero->object().setActive(false); }));
}

void KXTrapRopeBody::describe(engine::TypeBuilder<KXTrapRopeBody>& type) {
    type.field("animController", &KXTrapRopeBody::animController)
        .field("ropeIndex", &KXTrapRopeBody::ropeIndex)
        .field("ropePosition", &KXTrapRopeBody::ropePosition);
}
ENGINE_REGISTER(KXTrapRopeBody);

void KXTrapRope::init(KXMap& map) {
    if (const Ref<engine::Transform> trap = spawnObject(&map.transform())) {
        trap->component<KXTrapRopeBody>()->constructRope(height, nullptr, nullptr);
    }
}

Ref<engine::Transform> KXTrapRope::spawnObject(engine::Transform* parent) {
    if (!bodyRes) {
        return nullptr;
    }
    engine::Transform& trap = engine::instantiate(bodyRes, parent)->transform();
    // The position is local to the parent, so it has to be set after the trap is created under it.
    trap.setLocalPosition(pos3());
    return trap;
}

void KXTrapRope::describe(engine::TypeBuilder<KXTrapRope>& type) {
    type.base<KXModifierPos>()
        .field("resIndex", &KXTrapRope::resIndex)
        .field("bodyRes", &KXTrapRope::bodyRes)
        .field("height", &KXTrapRope::height);
}
ENGINE_REGISTER(KXTrapRope);

}  // namespace quillon
