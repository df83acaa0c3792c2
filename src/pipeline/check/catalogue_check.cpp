/*
 * Compares each level catalogue with the levels it lists and with the game's text keys.
 * checkCatalogue() picks the catalogues out of all content, sends every level through
 * checkLevel(), and then looks up the titles of the story entries. A level is loaded by
 * findLevel(), which logs a missing one and returns null, so the callers only have to skip it.
 * Coins and objectives are worked out afresh from the loaded map and held against the catalogue's
 * figures.
 */
#include "game/catalogue/map_data.hpp"
#include "game/level/map.hpp"
#include "game/level/special_modifiers.hpp"
#include "hud/story_book/story_entries.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "logic/graph/compound.hpp"
#include "pipeline/check/content_index.hpp"

namespace quillon::pipeline {
namespace {

int coinsIn(const engine::Component& root) {
    int coins = 0;
    for (const Ref<KXCoinSource>& source : root.componentsInChildren<KXCoinSource>(true)) {
        // A compound is counted through the template it spawns, not by its own CoinCount(). That
        // template may hold compounds too, hence the recursion. If a template with 3 coins is
        // placed twice, it adds 6. A compound that does not spawn by itself adds nothing.
        const Ref<NVCompoundInstance> compound = source.as<NVCompoundInstance>();
        if (!compound) {
            coins += source->CoinCount();
        } else if (compound->autoSpawn && compound->res) {
            coins += coinsIn(*compound->res);
        }
    }
    return coins;
}

// Turns the list into text that serves both for comparing and for the message. The order counts:
// the same objectives listed in another order give another text. An empty list gives "[]".
std::string describeObjectives(const NVLOObjectiveList& list) {
    std::vector<std::string> objectives;
    for (const NVLOObjective& objective : list.objectives) {
        objectives.push_back(fmt::format("{}: {}", objective.typeID, objective.value));
    }
    return fmt::format("[{}]", fmt::join(objectives, ", "));
}

// The result refers to a string inside the level, so the level must outlive it.
const std::string& pathOf(const KXMapData::BaseLevelInfo& level) {
    return level.hasBundle() ? level.editorAssetPath : level.ReferencePath;
}

/// A bundled level is read from its source, which has the path that it has in the bundle.
Ref<KXMap> findLevel(const KXMapData::BaseLevelInfo& level, const ContentFile& catalogue) {
    const Ref<KXMap> map =
        level.hasBundle() ? engine::load<KXMap>(level.editorAssetPath) : level.map();
    if (!map) {
        engine::log::error("{}: there is no level \"{}\"", catalogue.placeOf(pathOf(level)),
                           pathOf(level));
    }
    return map;
}

void checkLevel(const KXMapData::LevelInfo& level, const ContentFile& catalogue) {
    const Ref<KXMap> map = findLevel(level, catalogue);
    int coins = map ? coinsIn(*map) : 0;
    // coinCount covers the level with its sublevels: 10 coins in the map and 3 and 2 in two
    // sublevels must be listed as 15. The loop runs even if the main map is missing, so that
    // missing sublevels are reported as well. A sublevel that is not found counts as 0, and can
    // thus cause a second error about the sum.
    for (const KXMapData::BaseLevelInfo& subLevel : level.subLevels) {
        const Ref<KXMap> subMap = findLevel(subLevel, catalogue);
        coins += subMap ? coinsIn(*subMap) : 0;
    }
    // Without the map there is nothing to compare, and findLevel() has already logged that.
    if (!map) {
        return;
    }
    const std::string place = catalogue.placeOf(pathOf(level));
    // Levels in which no coins can be collected may list any number.
    if (level.canCollectCoin() && coins != level.coinCount) {
        engine::log::error("{}: coinCount is {}, but {} has {} coins", place, level.coinCount,
                           map->name(), coins);
    }
    const std::string listed = describeObjectives(*level.objectives);
    if (const std::string own = describeObjectives(*map->objectives); own != listed) {
        engine::log::error("{}: the objectives are {}, but those of {} are {}", place, listed,
                           map->name(), own);
    }
}

/// The story book titles each video by a key made from its place in the catalogue.
void checkStoryTitles(KXMapData& catalogue, const ContentFile& file, const Names& keys) {
    for (int game = 0; game < std::ssize(catalogue.levels); ++game) {
        forEachStoryEntry(
            catalogue, game,
            [&](const LevelPath& path, StoryEntryType type, const std::string& name) {
                // The key depends on world, level and entry type, but not on the game's index.
                const std::string key = storyTitleKey(path.world, path.level, type);
                if (keys.contains(key)) {
                    return;
                }
                // A cinematic level is named after its place, which the catalogue does not write.
                const std::string place = type == StoryEntryType::CinematicLevel
                                              ? file.placeOf(pathOf(catalogue.getLevelInfo(path)))
                                              : file.placeOf(name);
                engine::log::error(
                    "{}: the story book has no title for \"{}\": there is no text \"{}\"", place,
                    name, key);
            });
    }
}

}  // namespace

void checkCatalogue(const std::vector<ContentFile>& files) {
    // Read once and shared by all catalogues.
    const Names keys = textKeys();
    for (const ContentFile& file : files) {
        const Ref<KXMapData> catalogue = file.loaded.as<KXMapData>();
        if (!catalogue) {
            continue;
        }
        for (const KXMapData::GameInfo& game : catalogue->levels) {
            for (const KXMapData::WorldInfo& world : game.worlds) {
                for (const KXMapData::LevelInfo& level : world.levels) {
                    checkLevel(level, file);
                }
            }
        }
        // Comes after the levels and takes the whole catalogue, as the entries are looked up by
        // path and not level by level.
        checkStoryTitles(*catalogue, file, keys);
    }
}

}  // namespace quillon::pipeline
