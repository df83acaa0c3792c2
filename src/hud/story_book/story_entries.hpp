#pragma once

#include "foundation/core.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

class KXMapData;
class KXSubtitleManager;

enum class StoryEntryType { EndVideo, StartVideo, CinematicLevel, PreGame };

/// One video of the story, or a level that is watched like one.
struct StoryEntry {
    LevelPath unlockPath;
    StoryEntryType entryType = StoryEntryType::PreGame;
    Ref<KXSubtitleManager> subtitleManager;
    std::string assetName;
    Ref<engine::Sprite> thubnail;

    bool isUnlocked() const;
};

/// What one side of a page holds: some entries, all of one world.
struct StoryFace {
    int worldIndex = 0;
    std::vector<StoryEntry> videos;
};

/// A thumbnail for each video, and for each cinematic level under a name like "W2L4".
class KXStoryVideoThubnails : public engine::Asset {
public:
    struct Pair {
        std::string assetName;
        Ref<engine::Sprite> thubnail;

        static void describe(engine::TypeBuilder<Pair>& type);
    };

    std::vector<Pair> pairs;

    /// Of two pairs with one name, the later counts. None when there is no such.
    Ref<engine::Sprite> Item(std::string_view assetName) const;

    static void describe(engine::TypeBuilder<KXStoryVideoThubnails>& type);
};

/// The text key of an entry's title.
std::string storyTitleKey(int world, int level, StoryEntryType type);

/// Visits the story of one game of the catalogue in order: each entry's unlock path, type and
/// asset name.
void forEachStoryEntry(
    const KXMapData& catalogue, int game,
    engine::FunctionRef<void(const LevelPath&, StoryEntryType, const std::string& assetName)>
        visit);

/// The default game's story in order, `perFace` entries to a face. Empty without a video store.
std::vector<StoryFace> collectStoryFaces(const KXStoryVideoThubnails& thumbnails, int perFace);

}  // namespace quillon
