#pragma once

#include "foundation/core.hpp"
#include "game/catalogue/map_listener.hpp"

namespace quillon {

class KXMap;
class KXSubtitleManager;
class NVLOObjectiveList;
namespace Norvak {
class RawAssetsManager;
}

/// Points at a level's template, so that loading the catalogue does not load every level.
class KXMapReference : public engine::Asset {
public:
    Ref<KXMap> map;

    static void describe(engine::TypeBuilder<KXMapReference>& type);
};

/// A video with its thumbnail, for the editing tools.
class KXVideo : public engine::Asset {
public:
    std::string videoPath;
    Ref<engine::Sprite> thumbnail;

    static void describe(engine::TypeBuilder<KXVideo>& type);
};

/// The level catalogue: games, their worlds, their levels and the sublevels of those.
class KXMapData : public engine::Asset {
public:
    static constexpr std::string_view RESOURCE_PATH = "Quillon/levels";

    using LevelPath = quillon::LevelPath;
    using MapListener = quillon::MapListener;
    /// Told whether a video was played.
    using VideoFinished = Callback<void(bool played)>;
    using LoadProgress = Callback<void(float fraction)>;

    struct GameInfo;

    enum class LevelMode : int { Boss = 1, Hidden = 2, Cinematic = 4, JumpsToMainMenu = 8 };

    /// A cut scene. Authored as its raw-asset name alone.
    struct Video {
        std::string Path;

        bool exists() const { return !Path.empty(); }
        bool existsAndNotDownloaded(const GameInfo& game) const;
        /// Without a video, `onFinish` is told false at once.
        void play(const GameInfo& game, LoadProgress progress, VideoFinished onFinish,
                  const std::string& audioEventName) const;

        void readFrom(const engine::Node& node, engine::Reader& reader);
    };

    /// Where a level's template is. Sublevels have nothing more.
    struct BaseLevelInfo {
        std::string editorAssetPath;  ///< The template's name inside its bundle.
        std::string ReferencePath;    ///< The path of its KXMapReference.
        std::string levelName;
        std::string bundleName;  ///< Empty when the level ships with the game.

        virtual ~BaseLevelInfo() = default;

        Ref<KXMapReference> mapReference() const;
        /// None when the reference is missing.
        Ref<KXMap> map() const;
        virtual bool canCollectCoin() const { return true; }
        bool hasBundle() const { return !bundleName.empty(); }

        static void describe(engine::TypeBuilder<BaseLevelInfo>& type);
    };

    /// A main level.
    struct LevelInfo : BaseLevelInfo {
        Video PreVideo;
        Video PostVideo;
        LevelPath jumpToLevel{LevelPath::noGame, 0, 0};
        std::vector<BaseLevelInfo> subLevels;
        int coinCount = 0;                              ///< With those of the sublevels.
        std::shared_ptr<NVLOObjectiveList> objectives;  ///< Never null.
        LevelMode modes{};

        LevelInfo();

        /// A level that has only the same reference path.
        LevelInfo clone() const;

        bool canCollectCoin() const override { return !IsBoss() && !IsCinematic(); }
        bool hasGameOverMenu() const { return canCollectCoin(); }
        bool hasObjectives() const { return canCollectCoin(); }
        bool hasJumpLevel() const { return jumpToLevel.game >= 0; }

        /// Any of the given bits is set.
        bool hasMode(LevelMode mode) const;
        void setHasMode(LevelMode mode, bool has);
        bool IsBoss() const { return hasMode(LevelMode::Boss); }
        bool IsHidden() const { return hasMode(LevelMode::Hidden); }
        bool IsCinematic() const { return hasMode(LevelMode::Cinematic); }
        bool JumpsToMainMenu() const { return hasMode(LevelMode::JumpsToMainMenu); }

        static void describe(engine::TypeBuilder<LevelInfo>& type);
    };

    struct WorldInfo {
        std::vector<LevelInfo> levels;
        std::string nameKey;

        /// Localized.
        std::string Name() const;
        /// Null outside the list.
        const LevelInfo* tryGetLevel(int index) const;
        WorldInfo clone() const;

        static void describe(engine::TypeBuilder<WorldInfo>& type);
    };

    /// Authored as the reference alone.
    struct MapListenerWrapper {
        Ref<engine::Object> obj;

        Ref<MapListener> listener() const { return obj.as<MapListener>(); }

        void readFrom(const engine::Node& node, engine::Reader& reader);
    };

    /// One game. As a listener it stands for all of its `mapListeners`.
    struct GameInfo : MapListener {
        Ref<KXSubtitleManager> subtitleManager;
        std::string referenceAssetFolder;
        std::string name;
        std::vector<WorldInfo> worlds;
        Video PreVideo;
        std::vector<MapListenerWrapper> mapListeners;

        void openingMap(const LevelPath& path, const std::optional<LevelPath>& oldPath) override;
        void closingMap(const std::optional<LevelPath>& path,
                        const std::optional<LevelPath>& nextPath) override;
        bool isAssetsReadyForMap(const LevelPath& path) override;

        /// None without a subtitle store.
        Ref<Norvak::RawAssetsManager> videoAssets() const;
        const WorldInfo& getWorld(int index) const;
        /// Null outside the list.
        const WorldInfo* tryGetWorld(int index) const;
        GameInfo clone() const;

        static void describe(engine::TypeBuilder<GameInfo>& type);
    };

    using DataList = std::vector<GameInfo>;

    DataList levels;
    int defaultGame = 0;

    /// None, with a logged error, when the catalogue is missing.
    static Ref<KXMapData> Shared();
    /// An empty catalogue, for tools.
    static Ref<KXMapData> construct();

    // These throw on an index outside its list; the `try` forms answer null.
    GameInfo& DefaultGame() { return getGame(defaultGame); }
    GameInfo& getGame(int index);
    const GameInfo* tryGetGame(int index) const;
    /// The sublevel's own entry for a sublevel path.
    const BaseLevelInfo& getLevelInfo(const LevelPath& path);
    const BaseLevelInfo& getLevelInfo(int game, int world, int level, int subLevel);
    /// A main level of the default game.
    const LevelInfo& getLevelInfo(int world, int level);
    NVLOObjectiveList& getObjectives(int world, int level);
    /// The main level of a path.
    const LevelInfo* tryGetLevel(const LevelPath& path) const;

    std::optional<LevelPath> getPreviousPath(const LevelPath& path) const;
    std::optional<LevelPath> getNextPath(const LevelPath& path) const;

    /// Plays a cut scene full screen, with its subtitles and its sound bank. When the video has
    /// not been downloaded, a dialog says so and `onFinish` is never called.
    static void playVideo(KXSubtitleManager& subtitles, const std::string& assetName,
                          VideoFinished onFinish, const std::string& audioEventName,
                          LoadProgress progress);
    static std::string getAkVideoStartName() { return "CS_Start"; }
    static std::string getAkVideoSkipName() { return "CS_Skip"; }
    static void akPostVideoEvent(const std::string& eventName);
    static void akPostVideoStartEvent(const std::string& eventName) { akPostVideoEvent(eventName); }

    static void _testPrint(std::string_view message);

    static void describe(engine::TypeBuilder<KXMapData>& type);

private:
    void whenUnloaded() override;
};

}  // namespace quillon
