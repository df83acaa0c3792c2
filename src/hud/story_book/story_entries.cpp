#include "hud/story_book/story_entries.hpp"

#include "engine/render/sprite.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "platform/storage/level_progress_data.hpp"

namespace quillon {

bool StoryEntry::isUnlocked() const {
    if (entryType == StoryEntryType::PreGame) {
        return true;
    }
    const KXLevelProgressData& progress = *KXLevelContext::Shared()->progressData;
    return entryType == StoryEntryType::EndVideo ? progress.isFinished(unlockPath)
                                                 : progress.isOpened(unlockPath);
}

Ref<engine::Sprite> KXStoryVideoThubnails::Item(std::string_view assetName) const {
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

std::vector<StoryFace> collectStoryFaces(const KXStoryVideoThubnails& thumbnails, int perFace) {
    KXMapData& catalogue = *KXMapData::Shared();
    const KXMapData::GameInfo& game = catalogue.DefaultGame();
    std::vector<StoryFace> faces;
    if (!game.videoAssets()) {
        return faces;
    }

    const auto add = [&](const LevelPath& path, StoryEntryType type, const std::string& name) {
        if (name.empty()) {
            return;
        }
        if (faces.empty() || faces.back().worldIndex != path.world ||
            std::ssize(faces.back().videos) >= perFace) {
            faces.push_back({path.world});
        }
        faces.back().videos.push_back(
            {path, type, game.subtitleManager, name, thumbnails.Item(name)});
    };

    add({catalogue.defaultGame, 0, 0}, StoryEntryType::PreGame, game.PreVideo.Path);
    for (int world = 0; world < std::ssize(game.worlds); ++world) {
        for (int level = 0; const KXMapData::LevelInfo& info : game.worlds[world].levels) {
            const LevelPath path{catalogue.defaultGame, world, level++};
            add(path, StoryEntryType::StartVideo, info.PreVideo.Path);
            if (info.IsCinematic()) {
                add(path, StoryEntryType::CinematicLevel,
                    fmt::format("W{}L{}", path.world + 1, path.level + 1));
            }
            add(path, StoryEntryType::EndVideo, info.PostVideo.Path);
        }
    }
    return faces;
}

}  // namespace quillon
