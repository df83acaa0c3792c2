/*
 * Runs the credits as a level in which the hero strolls past the roll. At the start it places the
 * roll, sets the hero's walk and hides the interface. After that, shouldWalk notes when the player
 * last steered, and afterFrame walks the hero to the right once that is long enough ago. An input
 * can hand the view over to a steady scroll instead, which stops both the hero and the automatic
 * walk; nothing here ends that scroll.
 */
#include "level_objects/scripted/credits_spawner.hpp"

#include <cmath>

#include "characters/actions/walk_action.hpp"
#include "characters/player/player.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "hud/overlays/credits.hpp"
#include "input/schemes/base_control.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/camera/camera_area_manager.hpp"

namespace quillon {

void KXCreditsSpawner::init(KXMap& map) {
    map_ = map;
    spawnCredits(&map.transform());
    map.character->walkAction().walkAnimGroup = walkAnimGroup;
    map.character->character().walkSpeed = walkSpeed;
    claimControls();
    KXLevelContext::Shared()->GrowthManager()->setIsUiVisible(false);
}

Value KXCreditsSpawner::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::SteeringOff:
            controlsEnaled_ = false;
            // Makes the wait count as over, so the hero walks on by himself in the next afterFrame
            // instead of after autoMoveEnterTime.
            lastIntentionalMoveTime_ = -engine::infinity;
            break;
        case In::SteeringOn:
            controlsEnaled_ = true;
            break;
        case In::TakeOverCamera:
            takeOver(payload.asFloat());
            break;
    }
    return {};
}

// Accepts only direction commands, and only while steering is on; other types, such as an attack,
// get false.
bool KXCreditsSpawner::shouldWalk(WalkArgs& command) {
    if (!controlsEnaled_ || command.type != walkType::direction) {
        return false;
    }
    // Standing still is accepted too but doesn't count as steering, or the idle wait would never
    // run out. An x that is NaN doesn't count either.
    if (!std::isnan(command.x()) && !engine::approximately(command.x(), 0)) {
        lastIntentionalMoveTime_ = engine::time::now();
    }
    return true;
}

Ref<KXCreditsUI> KXCreditsSpawner::spawnCredits(engine::Transform* parent) const {
    const auto roll = engine::instantiate(creditsUIRes, parent);
    roll->transform().setLocalPosition(pos3());
    roll->transform().setLocalScale(Vec3(scale));
    return roll;
}

Ref<engine::Transform> KXCreditsSpawner::spawnObject(engine::Transform* parent) {
    return spawnCredits(parent)->transform();
}

void KXCreditsSpawner::eachFrame() {
    if (cameraTakenOver_) {
        updateTakeOver(false);
    }
}

// If the last steering was at second 10 and autoMoveEnterTime is 3, the walk resumes after second
// 13.
void KXCreditsSpawner::afterFrame() {
    // After the joypad scheme, which tells him to stand still each frame that nothing is pressed.
    if (!cameraTakenOver_ && engine::time::now() > lastIntentionalMoveTime_ + autoMoveEnterTime) {
        setCaracterInput(1);
    }
}

void KXCreditsSpawner::setCaracterInput(float x) {
    map_->character->walkToTarget(WalkArgs::construct({x, 0}, true, walkType::direction));
}

void KXCreditsSpawner::takeOver(float speedFactor) {
    // Set first, as it keeps afterFrame from sending the hero off again after the zero input
    // below.
    cameraTakenOver_ = true;
    setCaracterInput(0);
    KXCamera::Shared()->releaseTarget();
    // Stored before the first update, which already scrolls by it.
    takeOverInput_ = speedFactor;
    updateTakeOver(true);
}

void KXCreditsSpawner::updateTakeOver(bool first) {
    map_->CameraAreaManager()->setEnabled(false);
    KXCamera& camera = *KXCamera::Shared();
    // Converts z once per takeover; doing so each frame would convert a value that is already
    // converted.
    if (first) {
        camera.point.z = camera.reverseConvertZ(camera.point.z);
    }
    // The scroll is a multiple of the hero's own speed: a walkSpeed of 5 and a payload of 2 move
    // the view 10 units a second.
    camera.point.x += engine::time::delta() * walkSpeed * takeOverInput_;
    camera.goTargetImmediate();
}

void KXCreditsSpawner::describe(engine::TypeBuilder<KXCreditsSpawner>& type) {
    type.base<WithDepth>()
        .field("autoMoveEnterTime", &KXCreditsSpawner::autoMoveEnterTime)
        .field("creditsUIRes", &KXCreditsSpawner::creditsUIRes)
        .field("scale", &KXCreditsSpawner::scale)
        .field("walkSpeed", &KXCreditsSpawner::walkSpeed)
        .field("walkAnimGroup", &KXCreditsSpawner::walkAnimGroup);
}
ENGINE_REGISTER(KXCreditsSpawner);

}  // namespace quillon
