/*
 * Builds a level step by step and then opens it for play. The order in `init` carries
 * dependencies: the camera needs the hero as its target, the background needs the boundaries that
 * `initCamera` has moved to the world, and the saved coins are applied once the elements are set
 * up. A routine adds the body that enters camera areas at the end of the frame.
 */
#include "characters/player/player.hpp"
#include "characters/player/walk_target.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "foundation/layers.hpp"
#include "game/context/level_context.hpp"
#include "game/level/exit_flag.hpp"
#include "game/level/game_area_checker.hpp"
#include "game/level/map.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/resources/resources.hpp"
#include "game/tuning/game_values.hpp"
#include "input/schemes/base_control.hpp"
#include "level_objects/camera/camera_area_manager.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "level_objects/objectives/progress_data.hpp"
#include "logic/graph/map_object.hpp"
#include "physics/body_followers.hpp"
#include "platform/storage/game_statistics.hpp"

namespace quillon {
namespace {

namespace Cash = ResourceCash::Cash;

/// How far above the level the hero may fly.
constexpr float upwardTolerance = 10.0f;
constexpr Vec2 watchedHeroSize{2.0f};
constexpr float cameraTargetRadius = 0.8f;
constexpr int preparedCoinCount = 20;

}  // namespace

void KXMap::init(const std::optional<LevelPath>& path, OpeningReason reason, bool coinsEnabled) {
    KXBaseControl& controls = *KXLevelContext::Shared()->GrowthManager();
    // These fields are set ahead of the steps below, which read the path and the reason and hand
    // this map to the elements.
    coinsEnabled_ = coinsEnabled;
    controls.nextMushroomColor = temporaryMushroomColor;
    openingReason_ = reason;
    path_ = path;

    initStatistics();
    initCharacter();
    areaChecker = KXGameAreaChecker::construct(*this, upwardTolerance);
    initCamera();
    initBackground();
    initElements();
    cameraAreaManager_ = KXCameraAreaManager::contruct(*tr, defaultCameraZ);
    initExit();
    applySavedCoins();

    // Play mode starts after the setup, so an element that reports a death or a checkpoint while
    // it is being set up is ignored. The watch for falls begins after this, when its report
    // counts.
    state_ = PlayerState::playing;
    areaChecker->checkObjectLieveGameArea(character->tr(), bind(&KXMap::chrFallFromScreen),
                                          watchedHeroSize);
    // A `setState` after `init` replaces these with the saved controls; called before, its choice
    // would be overwritten here.
    controls.setEnabledControls(enabledControls);
    startRoutine(delayedInit());
}

void KXMap::initStatistics() {
    NVLOProgressData& progress = *KXLevelContext::Shared()->objectiveProgressData;
    objectives->levelStarted(progress);
    startTime_ = engine::time::now();
    statistics = std::make_shared<KXGameStatistics>();
    if (!path_ || !objectives->hasObjectiveOfType(HARD_COIN_OBJECTIVE_INDEX)) {
        return;
    }
    // Not-a-number marks that no value was saved. If the call below fills it in, the hard coins of
    // earlier runs enter this run's statistics, and `refreshObjectiveProgresses` counts them again
    // at the end.
    float collected = engine::notSet;
    progress.isCompleted(path_->uniqueId(), objectives->getIndexForId(HARD_COIN_OBJECTIVE_INDEX),
                         collected);
    if (!std::isnan(collected)) {
        statistics->setHardCoinsFloatRepresentation(collected);
    }
}

void KXMap::initCharacter() {
    character = Cash::Instantiate(Cash::Quillon_Characters__The_Holdrin_template_KXCharacter2);
    character->setColor(temporaryMushroomColor);
    if (const Ref<KXGameValues> values = KXGameValues::Shared();
        values->characterDownGestureCameraShake) {
        // `cameraAreaManager_` does not exist yet at this point. The callback reads it through
        // `this` when the hero lands the gesture, by which time `init` has made it.
        character->downHit = bind([this, values] {
            cameraAreaManager_->shake2(
                values->characterDownGestureCameraShakeDuration,
                values->characterDownGestureCameraShakeFrequency,
                {0.0f, values->characterDownGestureCameraShakeAmplitude, 0.0f});
        });
    }
    const auto progress = KXLevelContext::Shared()->characterProgress();
    character->setSelectedWeaponId(progress->getCurrentItem(ItemType::weapon));
    character->setSelectedShieldId(progress->getCurrentItem(ItemType::shield));
    character->doubleJumpEnabled = doubleJumpEnabled;
    if (overrideCharacterMass) {
        character->rb().setMass(characterMass);
    }
    character->tookDamage.add(bind(&KXMap::characterWasHit));

    walkTargetAnimManager_ = addComponent<KXWalkTarget>();
    walkTargetAnimManager_->chr = character;

    // The temporary spawn needs both conditions: opened from the editor, and a set position, which
    // a not-a-number `x` rules out.
    const bool isTryingOut =
        openingReason_ == OpeningReason::OpenFromEditor && !std::isnan(ballSpawnTemporary.x);
    lastChrStartPos = isTryingOut ? ballSpawnTemporary : ballSpawn;
    // Parented before the position is set, so that the spawn point counts from the level's root.
    character->tr().setParent(tr, engine::Transform::Keep::Local);
    character->tr().setLocalPosition(engine::toVec3(lastChrStartPos));
    character->setRotation({});
}

void KXMap::initCamera() {
    KXCamera& camera = *KXCamera::Shared();
    camera.setUserModeToNormal();
    camera.setTarget(&character->tr());
    // Shifts the rectangle in place: with the level at x = 100, a left edge of -10 becomes 90. A
    // second run would shift it again, one reason why `init` may run just once.
    boundaries.x += tr->position().x;
    boundaries.y += tr->position().y;
    camera.setBounds(boundaries);
}

void KXMap::initBackground() {
    if (bgRoot_) {
        engine::destroy(bgRoot_->object());
    }
    // The anchor hangs under the old root and goes with it, so the reference is dropped before a
    // new background is built.
    roundBackgroundAnchor_ = nullptr;
    bgRoot_ = SBData::generateBackground(background, boundaries, runtimeBackgroundItemList);
    if (!bgRoot_) {
        return;
    }
    bgRoot_->setParent(tr, engine::Transform::Keep::Local);
    bgRoot_->setLocalPosition({});
    if (roundBackgroundEnabled()) {
        roundBackground();
    }
}

void KXMap::roundBackground() {
    // Gathered before the anchor exists, which a depth below 0 would otherwise take for a band.
    std::vector<engine::Transform*> deep;
    for (engine::Transform* band : bgRoot_->children()) {
        // Strictly deeper: with a limit of 50, a band at 60 moves to the anchor and one at 50
        // stays.
        if (band->localPosition().z > roundBackgroundAfterZ) {
            deep.push_back(band);
        }
    }
    // The anchor hangs under the background root, which stands at the level root's origin: what
    // turns still finds its root there, and goes with it when the background is built again.
    roundBackgroundAnchor_ =
        engine::createObject("rounded background anchor", bgRoot_)->transform();
    // The anchor is the centre of the turn, one radius below the level. With a radius of 200 it
    // lies at y = -200, and a band at height 0 moves along an arc of 200.
    roundBackgroundAnchor_->setLocalPosition({0.0f, -roundBackgroundRadius, 0.0f});
    for (engine::Transform* band : deep) {
        band->setParent(roundBackgroundAnchor_);
    }
}

void KXMap::initElements() {
    // Three passes, not one: each modifier has settled in before the first block starts, and each
    // block has started before the first modifier's `init`, so neither depends on its place in the
    // lists.
    for (const Ref<KXMapModifier>& modifier : modifiers) {
        modifier->settleIn(*this);
    }
    for (const Ref<KXMapObject>& block : layers) {
        block->init(*this);
    }
    for (const Ref<KXMapModifier>& modifier : modifiers) {
        modifier->init(*this);
    }
}

void KXMap::initExit() {
    const Ref<KXMapExit> flag =
        Cash::Instantiate(path_ && path_->isSubLevel()
                              ? Cash::Quillon_map_templates__finish_flag_dream_template_KXMapExit
                              : Cash::Quillon_map_templates__finish_flag_template_KXMapExit);
    // `finishLevel` tests for play mode itself, so an arrival after the hero has died does
    // nothing.
    flag->characterArrived = bind([this] { finishLevel(FinishArgs::Dance); });
    flag->init(*this);
}

void KXMap::applySavedCoins() {
    if (!path_) {
        return;
    }
    // Sublevels have no record of their own: their coins are kept in the main level's record,
    // under the sublevel's number.
    const auto record = KXLevelContext::Shared()->progressData->Item(path_->mainLevel());
    const CoinData* coins = record->getCoinData(path_->subLevel);
    if (!coins || !coins->apply(statefulSource_.coinsfuls)) {
        return;
    }
    statistics->coinsCollected = coins->collectedCount();
    if (path_->isSubLevel()) {
        return;
    }
    // One of the entries is the main level's own, so 3 entries mean sublevels 0 and 1.
    for (int subLevel = 0; subLevel + 1 < record->coinDataCount(); ++subLevel) {
        const auto inner = std::make_shared<KXGameStatistics>();
        // None for a sublevel that was passed by.
        const CoinData* innerCoins = record->getCoinData(subLevel);
        inner->coinsCollected = innerCoins ? innerCoins->collectedCount() : 0;
        statistics->subLevelSatistics()[subLevel] = inner;
    }
}

engine::Routine KXMap::delayedInit() {
    // Waiting lets a `setState` that follows `init` in the same frame move the hero first, so the
    // marker starts where he was put back.
    co_await engine::endOfFrame();

    // Camera areas are entered by this body, which follows the hero also while he rides or hides.
    const Ref<engine::SceneObject> marker = engine::createObject("camera target", tr);
    marker->setLayer(quillon::layers::camera);
    marker->transform().setPosition(character->tr().position());
    const auto follower = marker->addComponent<KXPhysicalFollower>();
    follower->target = character->tr();
    follower->rb = marker->addComponent<engine::Body>();
    // Kinematic, so gravity and collisions do not push the marker away from the hero.
    follower->rb->setKind(engine::BodyKind::Kinematic);
    marker->addComponent<engine::CircleCollider>()->setRadius(cameraTargetRadius);

    KXResources::Shared().extendGoldCache(preparedCoinCount, tr);
}

}  // namespace quillon
