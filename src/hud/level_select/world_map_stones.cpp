/*
 * Builds the stones from the catalogue once, then brings them in line with the saved progress on
 * entry and after each sync. In each pass refreshStones finds the target stone, the stones with
 * something to play and the last open world, on which the camera's limit and the selected world
 * depend. The first pass holds the map in WaitingForAnim until the animations end and becomeReady
 * opens it; later passes leave that state alone.
 */
#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "hud/level_select/character_runner.hpp"
#include "hud/level_select/level_stone.hpp"
#include "hud/level_select/world_map.hpp"
#include "level_objects/camera/camera.hpp"
#include "level_objects/objectives/progress_data.hpp"
#include "platform/storage/level_progress_data.hpp"

namespace quillon {

void KXLevelSelectMenuUI::prepareForLevels(KXMapData& catalogue,
                                           const std::optional<LevelPath>& path) {
    prepareForLevels(catalogue, path, bind(&KXLevelSelectMenuUI::startSyncTimer), true);
}

void KXLevelSelectMenuUI::prepareForLevels(KXMapData& catalogue,
                                           const std::optional<LevelPath>& path,
                                           Callback<> onFinish, bool firstTime) {
    if (!prepared_) {
        buildStones(catalogue);
    }
    const auto [target, animated] = refreshStones(path, firstTime);
    if (firstTime) {
        // resetCameraPos below takes its point from the selected world, so the selection has to be
        // made first.
        setSelectedWorld(target->world->index);
    } else if (SelectedWorld() > maxUnlockedWorldIndex_) {
        ZoomToWorld(target->world->index);
    }
    limitCameraToUnlockedWorlds();

    if (!firstTime) {
        // Called even with nothing to play, because onFinish times the next sync.
        playNecessaryRockAnimations(animated, onFinish, false);
        if (!animated.empty()) {
            runToTarget(*target, true);
        }
        refreshWorldSelectables(true);
        return;
    }
    resetCameraPos();
    characterRunner->prepareForLevelData(*this, *target);
    setInteractionState(InteractionState::WaitingForAnim);
    const Callback<> finish = bind([this, onFinish] {
        becomeReady();
        onFinish();
    });
    playNecessaryRockAnimations(animated, finish, true);
    setWorldButtonsEnabled(false);
}

void KXLevelSelectMenuUI::buildStones(KXMapData& catalogue) {
    // Read before limitCameraToUnlockedWorlds overwrites the bound. prepared_ stops a second
    // build, which would take the overwritten bound for the default.
    defaultMaxCam_ = KXCamera::Shared()->maxBounds.y;
    prepared_ = true;

    const auto& worlds = catalogue.DefaultGame().worlds;
    for (int index = 0; index < std::min(std::ssize(worlds), std::ssize(worldList)); ++index) {
        World& world = worldList[index];
        world.index = index;
        if (world.worldUI) {
            world.worldUI->pocket = index;
            world.worldUI->onClick.add(
                bind([this](Button4& land, const ButtonEventArgs&) { worldUI_onClick(land); }));
        }
        // The shorter of the two counts: 12 levels in the catalogue over 10 slots give 10 stones,
        // while 8 levels leave two slots without a stone, which is why loops over a world's slots
        // test node first.
        world.levelLength =
            static_cast<int>(std::min(worlds[index].levels.size(), world.levels.size()));
        for (int level = 0; level < world.levelLength; ++level) {
            generateLevelStone(catalogue, world, level);
        }
    }
}

void KXLevelSelectMenuUI::generateLevelStone(KXMapData& catalogue, World& world, int index) {
    const KXMapData::LevelInfo& info = catalogue.getLevelInfo(world.index, index);
    Level& level = world.levels[index];
    level.indexInMap = static_cast<int>(map.size());
    map.emplace_back(level);
    level.isBoss = info.IsBoss();
    level.path = {catalogue.defaultGame, world.index, index};
    level.onClickFromButton = bind(&KXLevelSelectMenuUI::levelPressViaButton);

    using StoneRef = Ref<KXLevelBaseStoneUI>;
    KXLevelBaseStoneUI& stone =
        *engine::instantiate(level.isBoss ? StoneRef(bossStoneRes) : StoneRef(stoneRes));
    level.initNode(world, stone, world.parent(transform()));
    stone.setNumberLogo(
        index < std::ssize(levelNumberSprites) ? levelNumberSprites[index] : nullptr,
        levelNumberMaterial);
    stone.objectives = info.objectives;
    stone.pocket = level;
    stone.onClick.add(bind([this, &level] { node_onClick(level); }));
    stone.totalCoin = info.coinCount;
}

KXLevelSelectMenuUI::Refresh KXLevelSelectMenuUI::refreshStones(
    const std::optional<LevelPath>& path, bool firstTime) {
    const KXLevelProgressData& levels = *KXLevelContext::Shared()->progressData;
    NVLOProgressData& objectives = *KXLevelContext::Shared()->objectiveProgressData;

    // The first stone is the fallback when path is empty, unknown or still locked; an empty map
    // throws here.
    Refresh refresh{map.at(0)};
    maxUnlockedWorldIndex_ = 0;
    bool previousJustCompleted = false;
    for (const Ref<Level>& level : map) {
        KXLevelBaseStoneUI& stone = *level->node;
        const auto record = levels.Item(level->path);
        KXLevelBaseStoneUI::Standing standing{levels.isUnlocked(level->path),
                                              record->collectedCoinCount, record->completed};
        if (standing.unlocked) {
            maxUnlockedWorldIndex_ = level->world->index;
            if (level->path == path) {
                refresh.target = level;
                // Compares with what the stone has held so far, so it has to come before the stone
                // gets the new objectives and standing below. On the first pass a completed target
                // plays without a comparison.
                standing.completedPending =
                    standing.completed &&
                    (firstTime || stone.collectedCoin != standing.collectedCoins ||
                     stone.areValuesChanged(objectives, level->path));
            }
            // With path at stone 4, completed, and stone 5 open but not completed, 4 gets
            // completedPending and 5 unlockPending, and both are animated. If 5 is completed as
            // well, only 4 is. The flag also passes from the last stone of a world to the first of
            // the next, as map runs through the worlds in order.
            standing.unlockPending = previousJustCompleted && !standing.completed;
        }
        if (standing.completedPending || standing.unlockPending) {
            refresh.animated.push_back(level);
        }
        previousJustCompleted = standing.completedPending;

        stone.refreshObjectiveLogos(objectives, level->path);
        stone.setState(standing);
    }
    return refresh;
}

void KXLevelSelectMenuUI::limitCameraToUnlockedWorlds() {
    const int firstLocked = maxUnlockedWorldIndex_ + 1;
    // With worlds 0 and 1 open out of 4, the limit is the height of world 2. With no locked world
    // left, the bound saved by buildStones comes back.
    const float top =
        firstLocked < std::ssize(worldList) ? worldPoint(firstLocked).y : defaultMaxCam_;
    KXCamera::Shared()->maxBounds.y = top;
    topCloud->setPosition2D({topCloud->position().x, top});
}

void KXLevelSelectMenuUI::becomeReady() {
    setInteractionState(InteractionState::ReadyToInteract);
    // Emptied before the run starts, so a tap is followed once.
    if (const Ref<Level> tapped = std::exchange(runAfterRequiredAims_, nullptr)) {
        runToTarget(*tapped, false);
    }
    // Also after a tap on the stone where he already stands, which would leave the panel shut.
    if (!characterRunner->isRunning()) {
        characterStoppedRunning();
    }
}

}  // namespace quillon
