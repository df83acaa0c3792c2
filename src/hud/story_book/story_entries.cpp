/*
 * Turns the level catalogue into the book's contents. forEachStoryEntry walks one game in story
 * order and reports what has a name, and collectStoryFaces packs those entries into faces, looking
 * up a thumbnail for each by asset name. Whether an entry is unlocked is not stored but read from
 * the progress data on each call, so faces collected earlier still follow the player's progress.
 */
#include "hud/story_book/story_entries.hpp"

#include "engine/render/sprite.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "platform/storage/level_progress_data.hpp"

namespace quillon {

bool StoryEntry::isUnlocked() const {
    // The opening video is answered before the progress data is touched. An end video needs its
    // level finished; start videos and cinematic levels need it only opened.
    if (entryType == StoryEntryType::PreGame) {
        return true;
    }
    const KXLevelProgressData& progress = *KXLevelContext::Shared()->progressData;
    return entryType == StoryEntryType::EndVideo ? progress.isFinished(unlockPath)
                                                 : progress.isOpened(unlockPath);
}

Ref<engine::Sprite> KXStoryVideoThubnails::Item(std::string_view assetName) const {
    // Searching from the back makes the later of two equal names win. A missing name gives null,
    // which the entry then carries as its thumbnail.
    const auto found = std::ranges::find(pairs.rbegin(), pairs.rend(), assetName, &Pair::assetName);
    return found == pairs.rend() ? nullptr : found->thubnail;
}

void KXStoryVideoThubnails::Pair::describe(engine::TypeBuilder<Pair>& type) {
    type.field("assetName", &Pair::assetName).field("thubnail", &Pair::thubnail);
}

void KXStoryVideoThubnails::describe(engine::TypeBuilder<KXStoryVideoThubnails>& type) {
    type.field("pairs", &KXStoryVideoThubnails::pairs);
}
ENGINE_REGISTER(KXStoryVideoThubnails);

// Worlds and levels count from 0 here and from 1 in the key: world 1, level 2 with EndVideo gives
// "story/w2_3/end". The entrance and credits keys ignore both numbers.
std::string storyTitleKey(int world, int level, StoryEntryType type) {
    if (type == StoryEntryType::PreGame) {
        return "story/entrance";
    }
    if (type == StoryEntryType::CinematicLevel) {
        return "story/credits";
    }
    // The video before the second level tells how the first one ended.
    if (type == StoryEntryType::StartVideo && world == 0 && level == 1) {
        return "story/w1_1/end";
    }
    return fmt::format("story/w{}_{}/{}", world + 1, level + 1,
                       type == StoryEntryType::StartVideo ? "start" : "end");
}

void forEachStoryEntry(
    const KXMapData& catalogue, int game,
    engine::FunctionRef<void(const LevelPath&, StoryEntryType, const std::string& assetName)>
        visit) {
    // A game index outside the catalogue throws here, before anything is visited.
    const KXMapData::GameInfo& info = catalogue.levels.at(static_cast<std::size_t>(game));
    const auto add = [&](const LevelPath& path, StoryEntryType type, const std::string& name) {
        // An empty name means there is no such video, and the visitor never hears of it.
        if (!name.empty()) {
            visit(path, type, name);
        }
    };
    // The opening video has no level of its own; the path of the first level puts it on a face of
    // world 0.
    add({game, 0, 0}, StoryEntryType::PreGame, info.PreVideo.Path);
    for (int world = 0; world < std::ssize(info.worlds); ++world) {
        for (int level = 0; const KXMapData::LevelInfo& levelInfo : info.worlds[world].levels) {
            // The index advances for levels without videos too, so paths keep matching the
            // catalogue.
            const LevelPath path{game, world, level++};
            add(path, StoryEntryType::StartVideo, levelInfo.PreVideo.Path);
            if (levelInfo.IsCinematic()) {
                // The name is made up from the position, world 1 and level 3 giving "W2L4", and
                // must match the name in the thumbnail pairs.
                add(path, StoryEntryType::CinematicLevel,
                    fmt::format("W{}L{}", path.world + 1, path.level + 1));
            }
            add(path, StoryEntryType::EndVideo, levelInfo.PostVideo.Path);
        }
    }
}

std::vector<StoryFace> collectStoryFaces(const KXStoryVideoThubnails& thumbnails, int perFace) {
    KXMapData& catalogue = *KXMapData::Shared();
    const KXMapData::GameInfo& game = catalogue.DefaultGame();
    std::vector<StoryFace> faces;
    if (!game.videoAssets()) {
        return faces;
    }
    forEachStoryEntry(catalogue, catalogue.defaultGame,
                      [&](const LevelPath& path, StoryEntryType type, const std::string& name) {
                          // A face never mixes worlds. With four to a face, six entries of world 0
                          // fill faces of four and two, and world 1 then starts a new one. The
                          // empty check has to come first, since back() needs an element.
                          if (faces.empty() || faces.back().worldIndex != path.world ||
                              std::ssize(faces.back().videos) >= perFace) {
                              faces.push_back({path.world});
                          }
                          faces.back().videos.push_back(
                              {path, type, game.subtitleManager, name, thumbnails.Item(name)});
                      });
    return faces;
}

}  // namespace quillon
