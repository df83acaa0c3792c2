/*
 * Sets up a level when it is created, drives it while it is played, and takes it down in `die`.
 * Timed actions run on one of two managers, which differ in their clock: one advances with the
 * physics steps, the other with the frames. The exit point is stored relative to a parent that may
 * move, and is converted whenever it is read or set from outside.
 */
#include "game/level/map.hpp"

#include "animation/sound/sound_data.hpp"
#include "characters/mounts/rider.hpp"
#include "characters/player/player.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "foundation/scene/extensions.hpp"
#include "foundation/scene/level_host.hpp"
#include "foundation/time_scale.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/level/checkpoint.hpp"
#include "game/level/kill_coin_handler.hpp"
#include "game/tuning/game_values.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "logic/graph/map_object.hpp"

namespace quillon {
namespace {

// Not a limit on kills shown at once: when no fountain is free, `KillCoinHandler::burst` makes
// another, which then joins the free ones. A fountain of 10 coins is in use for 0.28 + 10 * 0.16 =
// 1.88 seconds.
constexpr int preparedFountainCount = 4;
/// The static body needs a collider; this keeps it out of the way.
constexpr Vec2 staticBoxOffset{0.0f, -20.0f};
constexpr float defaultRoundBackgroundZ = 100.0f;

}  // namespace

void KXMap::describe(engine::TypeBuilder<KXMap>& type) {
    type.base<KXMapElements>()
        .field("modifiers", &KXMap::modifiers)
        .field("layers", &KXMap::layers)
        .field("checkpoints", &KXMap::checkpoints)
        .field("ballSpawn", &KXMap::ballSpawn)
        .field("ballSpawnTemporary", &KXMap::ballSpawnTemporary)
        .field("exitPoint", &KXMap::exitPoint)
        .field("exitPointParent", &KXMap::exitPointParent)
        .field("boundaries", &KXMap::boundaries)
        .field("defaultCameraZ", &KXMap::defaultCameraZ)
        .field("background", &KXMap::background)
        .field("dontThrowErrorWhenMultipleBackgroundIdsInTheLevel",
               &KXMap::dontThrowErrorWhenMultipleBackgroundIdsInTheLevel)
        .field("roundBackgroundAfterZ", &KXMap::roundBackgroundAfterZ)
        .field("roundBackgroundRadius", &KXMap::roundBackgroundRadius)
        .field("objectives", &KXMap::objectives)
        .field("dieBehaiourIfSublevel", &KXMap::dieBehaiourIfSublevel)
        .field("temporaryMushroomColor", &KXMap::temporaryMushroomColor)
        .field("overrideCharacterMass", &KXMap::overrideCharacterMass)
        .field("characterMass", &KXMap::characterMass)
        .field("doubleJumpEnabled", &KXMap::doubleJumpEnabled)
        .field("enabledControls", &KXMap::enabledControls)
        .field("hiddenHud", &KXMap::hiddenHud)
        .field("askAboutTutorial", &KXMap::askAboutTutorial)
        .field("soundData", &KXMap::soundData)
        .field("rb", &KXMap::rb);
}
ENGINE_REGISTER(KXMap);

// A new map holds an objective list from the start, rather than null.
KXMap::KXMap() : objectives(std::make_shared<NVLOObjectiveList>()) {}

KXMap::~KXMap() = default;

void KXMap::whenCreated() {
    gatherElements();
    gatherCheckpoints();
    killCoinHandler_ = std::make_unique<KillCoinHandler>(*this, preparedFountainCount);
    statefulSource_ = KXSpecialModifiers(*this);
    onceOnly_ = getModifiers<KXOnceOnlyCue>();
    // Cues that give nothing on their cue are dropped once here, so `onceOnly_` holds just those
    // that do.
    std::erase_if(onceOnly_, [](const Ref<KXOnceOnlyCue>& each) { return !each->givesOnCue(); });
    transform().setLocalPosition({});
    NVDependentSingelton::setTargetObject(transform());
    makeStaticBody();

    TimeScaleManager::SetTimeScale(KXTimeLevel::Game, KXGameValues::Shared()->gamePlayTimeScale);
    TimeScaleManager::SetTimeScale(KXTimeLevel::Tutorial, TimeScaleManager::MAX_TIME_SCALE);
    TimeScaleManager::SetTimeScale(KXTimeLevel::WeaponTakeMenu, TimeScaleManager::MAX_TIME_SCALE);
}

void KXMap::gatherCheckpoints() {
    // A list that is already filled keeps its order and its indices.
    if (!checkpoints.empty()) {
        return;
    }
    checkpoints = getModifiers<KXMapCheckpoint>();
    // Stable, so checkpoints with equal indices, such as those left at `unnumbered`, stay in the
    // order they were gathered. Indices 5, 10000 and 2 are sorted to 2, 5, 10000 and then become
    // 0, 1, 2.
    std::ranges::stable_sort(checkpoints, {}, [](const auto& each) { return each->index; });
    for (int index = 0; const Ref<KXMapCheckpoint>& checkpoint : checkpoints) {
        checkpoint->index = index++;
    }
}

void KXMap::makeStaticBody() {
    engine::destroy(rb);
    const Ref<engine::SceneObject> holder = engine::createObject("rb", tr);
    rb = holder->addComponent<engine::Body>();
    rb->setKind(engine::BodyKind::Static);
    holder->addComponent<engine::BoxCollider>()->setOffset(staticBoxOffset);
    rbTr_ = holder->transform();
}

void KXMap::resetForEditor() {
    ballSpawn = {-4.0f, 10.0f};
    exitPoint = {4.0f, 10.0f};
}

void KXMap::die() {
    // Announced first, while the map and its object still exist; the object itself goes last.
    willBeDestroyed(*this);
    if (const Ref<NVDependentSingelton> host = NVDependentSingelton::Instance()) {
        host->ClearMemory();
    }
    engine::destroy(object());
}

void KXMap::eachFrame() {
    normalActionManager_.Update(engine::time::delta());
    if (roundBackgroundAnchor_) {
        // The turn grows with the camera's distance from the map's own x: 10 units travelled at a
        // radius of 50 give 0.2. The radius must not be zero.
        const float travelled = KXCamera::Shared()->position().x - tr->localPosition().x;
        OrvexExtensionMethods::setZAngle(*roundBackgroundAnchor_,
                                         travelled / roundBackgroundRadius);
    }
}

void KXMap::eachPhysicsStep() {
    // Ours run before the step's contacts, so the first step after a restore is all within.
    putBackSteps_ = std::max(putBackSteps_ - 1, 0);
    actionManager_.Update(engine::time::stepLength);
}

// For work tied to the physics. `KillCoinHandler::fly` moves its coins by one `stepLength` per
// progress call, so it needs this clock; on the frame clock their speed would change with the
// frame rate.
NVActionManager::Handle KXMap::addAction(float time, Callback<void(float)> updateProgress,
                                         Callback<> onFinish) {
    return actionManager_.doTimedAction(time, std::move(updateProgress), std::move(onFinish));
}

NVActionManager::Handle KXMap::addActionOnNormalUpdate(float time,
                                                       Callback<void(float)> updateProgress,
                                                       Callback<> onFinish) {
    return normalActionManager_.doTimedAction(time, std::move(updateProgress), std::move(onFinish));
}

bool KXMap::showObjectives(OpeningReason reason) {
    return reason == OpeningReason::LevelSelect || reason == OpeningReason::RestartFromPauseMenu ||
           reason == OpeningReason::NextLevel;
}

// Without a parent of its own, the exit point is relative to the map.
engine::Transform& KXMap::exitPointParentTransform() const {
    return exitPointParent ? exitPointParent->tr() : transform();
}

Vec2 KXMap::ExitPoint() const {
    return exitPointParentTransform().transformPoint(engine::toVec3(exitPoint));
}

// The inverse of `ExitPoint`. With an unturned, unscaled parent at (10, 0), setting (14, 10)
// stores (4, 10), which reads back as (14, 10) and moves along with the parent.
void KXMap::setExitPoint(Vec2 point) {
    exitPoint = exitPointParentTransform().inverseTransformPoint(engine::toVec3(point));
}

void KXMap::setRoundBackgroundEnabled(bool on) {
    // Switching on what is already on keeps the depth the level has chosen, instead of resetting
    // it to the default.
    if (on != roundBackgroundEnabled()) {
        roundBackgroundAfterZ = on ? defaultRoundBackgroundZ : engine::notSet;
    }
}

void KXMap::ensureBackgroundPreparations(SBData& data) {
    // Compared by address, so the same data is prepared once per map, however often it is asked
    // for.
    if (std::ranges::find(preparedBackgroundIds_, &data, &Ref<SBData>::get) ==
        preparedBackgroundIds_.end()) {
        preparedBackgroundIds_.emplace_back(data);
        data.background.prepare();
    }
}

bool KXMap::isMainCharacter(const NVWalkingGameCharacter* walker) const {
    if (!walker || !character) {
        return false;
    }
    const Ref<INVMountable> mount = character->rider ? character->rider->mount : nullptr;
    // The mount that the hero rides counts as the hero too. It is not held as a walker, so the two
    // are matched by their transforms.
    return walker == &character->character() || (mount && &mount->tr() == &walker->transform());
}

// Numbers start at 1, so 1 means `checkpoints[0]`. Zero or less leaves the character where it is,
// and a number past the last makes `at` throw. The character must already exist when the number is
// positive.
void KXMap::moveCharacterToCheckpoint(int number) {
    if (number > 0) {
        character->tr().setLocalPosition2D(
            checkpoints.at(static_cast<std::size_t>(number - 1))->pos);
    }
}

void KXMap::testPrint(std::string_view message) {
    KXMapData::_testPrint(message);
}

}  // namespace quillon
