/*
 * Answers questions about the catalogue of games, worlds and levels, which Shared loads and keeps
 * in a shared slot. Look-ups come in two kinds: getGame, getWorld and getLevelInfo throw
 * std::out_of_range for a bad index, while the tryGet methods pass through entryOrNull and answer
 * null. getPreviousPath and getNextPath use the second kind to step across world borders. A game
 * also passes map changes on to its listeners, and the describe methods name the fields for the
 * engine.
 */
#include "game/catalogue/map_data.hpp"

#include "engine/render/sprite.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/clock_seconds.hpp"
#include "game/level/map.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/resources/resources.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "platform/assets/raw_assets_manager.hpp"
#include "platform/assets/subtitle_manager.hpp"

namespace quillon {
namespace {

// Logged wherever the shared catalogue is missing, made anew as an empty one, or unloaded too
// early.
void reportLoss() {
    engine::log::error(
        "Levels are destroyed. Send this message with its stack trace to the developer.");
}

template <class T>
const T* entryOrNull(const std::vector<T>& list, int index) {
    // The sign is checked before the cast, which would turn -1 into a huge index. The pointer
    // leads into the list itself and holds only until the list changes its storage.
    return index >= 0 && index < std::ssize(list) ? &list[static_cast<std::size_t>(index)]
                                                  : nullptr;
}

}  // namespace

void KXMapReference::describe(engine::TypeBuilder<KXMapReference>& type) {
    type.field("map", &KXMapReference::map);
}
ENGINE_REGISTER(KXMapReference);

void KXVideo::describe(engine::TypeBuilder<KXVideo>& type) {
    type.field("videoPath", &KXVideo::videoPath).field("thumbnail", &KXVideo::thumbnail);
}
ENGINE_REGISTER(KXVideo);

void KXMapData::BaseLevelInfo::describe(engine::TypeBuilder<BaseLevelInfo>& type) {
    type.field("editorAssetPath", &BaseLevelInfo::editorAssetPath)
        .field("referencePath", &BaseLevelInfo::ReferencePath)
        .field("levelName", &BaseLevelInfo::levelName)
        .field("bundleName", &BaseLevelInfo::bundleName);
}

void KXMapData::LevelInfo::describe(engine::TypeBuilder<LevelInfo>& type) {
    type.base<BaseLevelInfo>()
        .field("PreVideo", &LevelInfo::PreVideo)
        .field("PostVideo", &LevelInfo::PostVideo)
        .field("jumpToLevel", &LevelInfo::jumpToLevel)
        .field("subLevels", &LevelInfo::subLevels)
        .field("coinCount", &LevelInfo::coinCount)
        .field("objectives", &LevelInfo::objectives)
        .field("modes", &LevelInfo::modes);
}

void KXMapData::WorldInfo::describe(engine::TypeBuilder<WorldInfo>& type) {
    type.field("levels", &WorldInfo::levels).field("nameKey", &WorldInfo::nameKey);
}

void KXMapData::GameInfo::describe(engine::TypeBuilder<GameInfo>& type) {
    type.field("subtitleManager", &GameInfo::subtitleManager)
        .field("referenceAssetFolder", &GameInfo::referenceAssetFolder)
        .field("name", &GameInfo::name)
        .field("worlds", &GameInfo::worlds)
        .field("PreVideo", &GameInfo::PreVideo)
        .field("mapListeners", &GameInfo::mapListeners);
}

void KXMapData::describe(engine::TypeBuilder<KXMapData>& type) {
    type.field("levels", &KXMapData::levels).field("defaultGame", &KXMapData::defaultGame);
}
ENGINE_REGISTER(KXMapData);

void KXMapData::MapListenerWrapper::readFrom(const engine::Node& node, engine::Reader& reader) {
    reader.read(node, obj);
}

Ref<KXMapReference> KXMapData::BaseLevelInfo::mapReference() const {
    return KXResources::Load<KXMapReference>(ReferencePath);
}

Ref<KXMap> KXMapData::BaseLevelInfo::map() const {
    const Ref<KXMapReference> reference = mapReference();
    return reference ? reference->map : nullptr;
}

// getObjectives dereferences this pointer, so a new level starts with a list of its own.
KXMapData::LevelInfo::LevelInfo() : objectives(std::make_shared<NVLOObjectiveList>()) {}

// Only the reference path is carried over. The rest, such as videos, modes and coin count, starts
// at its default, and the copy has a fresh objective list.
KXMapData::LevelInfo KXMapData::LevelInfo::clone() const {
    LevelInfo copy;
    copy.ReferencePath = ReferencePath;
    return copy;
}

// True when at least one bit is shared, so a mode of several bits need not be fully set, and a
// mode of 0 is never found.
bool KXMapData::LevelInfo::hasMode(LevelMode mode) const {
    return (static_cast<int>(modes) & static_cast<int>(mode)) != 0;
}

void KXMapData::LevelInfo::setHasMode(LevelMode mode, bool has) {
    // The mode's bits are cleared first and then put back if wanted: 5 without 4 gives 1, and 1
    // with 4 gives 5.
    const int others = static_cast<int>(modes) & ~static_cast<int>(mode);
    modes = static_cast<LevelMode>(has ? others | static_cast<int>(mode) : others);
}

std::string KXMapData::WorldInfo::Name() const {
    return localized(nameKey);
}

const KXMapData::LevelInfo* KXMapData::WorldInfo::tryGetLevel(int index) const {
    return entryOrNull(levels, index);
}

KXMapData::WorldInfo KXMapData::WorldInfo::clone() const {
    WorldInfo copy{{}, nameKey};
    std::ranges::transform(levels, std::back_inserter(copy.levels), &LevelInfo::clone);
    return copy;
}

// Listeners are called in the order of the list; closingMap does the same.
void KXMapData::GameInfo::openingMap(const LevelPath& path,
                                     const std::optional<LevelPath>& oldPath) {
    for (const MapListenerWrapper& wrapper : mapListeners) {
        wrapper.listener()->openingMap(path, oldPath);
    }
}

void KXMapData::GameInfo::closingMap(const std::optional<LevelPath>& path,
                                     const std::optional<LevelPath>& nextPath) {
    for (const MapListenerWrapper& wrapper : mapListeners) {
        wrapper.listener()->closingMap(path, nextPath);
    }
}

bool KXMapData::GameInfo::isAssetsReadyForMap(const LevelPath& path) {
    // Stops at the first listener that is not ready; with no listeners the map counts as ready.
    return std::ranges::all_of(mapListeners, [&path](const MapListenerWrapper& wrapper) {
        return wrapper.listener()->isAssetsReadyForMap(path);
    });
}

Ref<Norvak::RawAssetsManager> KXMapData::GameInfo::videoAssets() const {
    // Null without a subtitle manager, since the video assets are reached through it.
    return subtitleManager ? subtitleManager->videoAssets->Current() : nullptr;
}

const KXMapData::WorldInfo& KXMapData::GameInfo::getWorld(int index) const {
    // A negative index becomes a huge one in the cast, so `at` throws for it too.
    return worlds.at(static_cast<std::size_t>(index));
}

const KXMapData::WorldInfo* KXMapData::GameInfo::tryGetWorld(int index) const {
    return entryOrNull(worlds, index);
}

// Copies the worlds, and the name with a suffix; listeners, PreVideo and the subtitle manager are
// not taken over.
KXMapData::GameInfo KXMapData::GameInfo::clone() const {
    GameInfo copy;
    copy.name = name + " clone";
    std::ranges::transform(worlds, std::back_inserter(copy.worlds), &WorldInfo::clone);
    return copy;
}

Ref<KXMapData> KXMapData::Shared() {
    auto& catalogue = engine::shared<Ref<KXMapData>>();
    // A failed load is tried again on the next call. Each failure is logged, and the caller then
    // gets null.
    if (!catalogue) {
        catalogue = KXResources::Load<KXMapData>(RESOURCE_PATH);
    }
    if (!catalogue) {
        reportLoss();
    }
    return catalogue;
}

Ref<KXMapData> KXMapData::construct() {
    reportLoss();
    return engine::createAsset<KXMapData>();
}

void KXMapData::whenUnloaded() {
    // Unloading at the end of the program, or of a catalogue that is not the shared one, is no
    // loss.
    if (!engine::isEnding() && engine::shared<Ref<KXMapData>>() == this) {
        reportLoss();
    }
}

KXMapData::GameInfo& KXMapData::getGame(int index) {
    return levels.at(static_cast<std::size_t>(index));
}

const KXMapData::GameInfo* KXMapData::tryGetGame(int index) const {
    return entryOrNull(levels, index);
}

const KXMapData::BaseLevelInfo& KXMapData::getLevelInfo(const LevelPath& path) {
    const LevelInfo& main =
        getGame(path.game).getWorld(path.world).levels.at(static_cast<std::size_t>(path.level));
    // A sublevel and a main level have the base type in common, so that is what comes back.
    return path.isSubLevel() ? main.subLevels.at(static_cast<std::size_t>(path.subLevel)) : main;
}

const KXMapData::BaseLevelInfo& KXMapData::getLevelInfo(int game, int world, int level,
                                                        int subLevel) {
    return getLevelInfo({game, world, level, subLevel});
}

const KXMapData::LevelInfo& KXMapData::getLevelInfo(int world, int level) {
    return DefaultGame().getWorld(world).levels.at(static_cast<std::size_t>(level));
}

NVLOObjectiveList& KXMapData::getObjectives(int world, int level) {
    return *getLevelInfo(world, level).objectives;
}

// path.subLevel is not looked at, so a sublevel's path gives its main level.
const KXMapData::LevelInfo* KXMapData::tryGetLevel(const LevelPath& path) const {
    const GameInfo* game = tryGetGame(path.game);
    const WorldInfo* world = game ? game->tryGetWorld(path.world) : nullptr;
    return world ? world->tryGetLevel(path.level) : nullptr;
}

std::optional<LevelPath> KXMapData::getPreviousPath(const LevelPath& path) const {
    if (const LevelPath before{path.game, path.world, path.level - 1, path.subLevel};
        tryGetLevel(before)) {
        return before;
    }
    const GameInfo* game = tryGetGame(path.game);
    if (const WorldInfo* world = game ? game->tryGetWorld(path.world - 1) : nullptr) {
        // From level 0 of world 2, level -1 is not found, so the last level of world 1 is taken:
        // index 4 if it has 5.
        const int last = static_cast<int>(world->levels.size()) - 1;
        return LevelPath{path.game, path.world - 1, last, path.subLevel};
    }
    return std::nullopt;
}

std::optional<LevelPath> KXMapData::getNextPath(const LevelPath& path) const {
    if (const LevelPath after{path.game, path.world, path.level + 1, path.subLevel};
        tryGetLevel(after)) {
        return after;
    }
    // The step goes to level 0 of the next world and never into another game; after the last world
    // there is no next path.
    if (const GameInfo* game = tryGetGame(path.game); game && game->tryGetWorld(path.world + 1)) {
        return LevelPath{path.game, path.world + 1, 0, path.subLevel};
    }
    return std::nullopt;
}

void KXMapData::_testPrint(std::string_view message) {
    engine::log::info("{} map: {}", clockSeconds(), message);
}

}  // namespace quillon
