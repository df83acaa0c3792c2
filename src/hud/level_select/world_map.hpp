#pragma once

#include "engine/audio/sound_id.hpp"
#include "foundation/actions/timed_callbacks.hpp"
#include "hud/level_select/map_slots.hpp"
#include "input/input.hpp"

namespace quillon {

class KXInputBlocker;
class KXLevelBossStoneUI;
class KXLevelDetailStone;
class KXLevelSelectCharacterRunner;
class KXLevelSelectHud;
class KXLevelSelectMenuGestureArea;
class KXLevelStoneUI;
class KXMapData;

/// The world map between levels. It builds a stone for each level of the catalogue, keeps the
/// stones in step with the saved progress, steers the camera, sends the character to the stone
/// that is picked, and reports the level to play.
class KXLevelSelectMenuUI : public engine::Component {
public:
    using World = MapWorld;
    using Level = MapLevel;

    /// Close to one world, back over all of them, or between the two under a pinch.
    enum class State { Zoomed, Far, Zooming };
    enum class InteractionState { WaitingForAnim, ReadyToInteract };

    static constexpr float CHECK_GAME_CENTER_WINDOW_PERIOD = 4.0f;
    static constexpr Vec3 CAMERA_FOLLOW_TIGHTNESS{0.3f};
    static constexpr Vec3 CAMERA_FOLLOW_TIGHTNESS_SLOW{0.08f};

    Ref<KXLevelStoneUI> stoneRes;
    Ref<KXLevelBossStoneUI> bossStoneRes;
    float serverSyncPeriod = 17.0f;  ///< Seconds from the end of one refresh to the next sync.
    Ref<KXLevelSelectHud> hudRes;
    Vec3 camBottomPos;  ///< The far camera keeps to the line through these two.
    Vec3 camTopPos;
    Ref<KXInputBlocker> inputBlockerRes;
    Ref<KXLevelSelectCharacterRunner> characterRunner;
    Ref<engine::Transform> topCloud;  ///< Hides the worlds that are still locked.
    std::vector<World> worldList;
    std::vector<Ref<engine::Component>> disableOnLevelStart;
    float worldsZ = 0.0f;
    Rect bounds;
    bool destroyOnStart = true;
    engine::audio::Id akStartEvent;
    engine::audio::Id akRunStart;
    engine::audio::Id akRunStop;
    engine::audio::Id akLevelNew;
    engine::audio::Id akLevelComplete;
    engine::audio::Id akZoomOut;
    engine::audio::Id akZoomIn;
    std::string akHoverPrefix;
    std::vector<engine::audio::Id> akWorldEvents;
    bool postWorldEvents = false;
    engine::audio::Id akLevelStart;
    engine::audio::Id akLevelPlay;
    std::vector<Ref<engine::Sprite>> levelNumberSprites;
    Ref<engine::Material> levelNumberMaterial;

    Callback<void(const LevelPath&)> levelSelected;
    KXMenuControlWithoutCursor menuControl;
    std::vector<Ref<Level>> map;  ///< The slots that have a stone, in order.
    Ref<KXLevelDetailStone> detailStone;
    Ref<KXLevelSelectHud> hud;

    /// Builds the stones, puts the character at `path`, and plays what is new there.
    void prepareForLevels(KXMapData& catalogue, const std::optional<LevelPath>& path);
    void goAway() { engine::destroy(object()); }

    void playAction(const LevelPath& path);
    void fireLevelSelect(const LevelPath& path);
    void runToWorld(World& world);
    void postAk(engine::audio::Id event) const;

    State state() const { return state_; }
    bool isReadyToInteract() const {
        return interactionState_ == InteractionState::ReadyToInteract;
    }
    /// Ready, and no gesture is under way.
    bool controlEnabled() const;
    int SelectedWorld() const;
    int MaxUnlockedWorldIndex() const { return maxUnlockedWorldIndex_; }
    KXInputBlocker& inputBlocker();

    void zoomToWorld(int index, Vec3 tightness = CAMERA_FOLLOW_TIGHTNESS);
    void ZoomToWorld(int index) { zoomToWorld(index, CAMERA_FOLLOW_TIGHTNESS_SLOW); }
    void zoomToNearestWorld();
    /// Refused until the map is ready.
    bool ZoomOut();

    static void describe(engine::TypeBuilder<KXLevelSelectMenuUI>& type);

private:
    static constexpr int noWorld = -1;

    /// What a refresh of the stones found.
    struct Refresh {
        Ref<Level> target;
        std::vector<Ref<Level>> animated;  ///< The target and the stone after it, at most.
    };

    void whenCreated() override;
    void whenStarted() override;
    void eachFrame() override;
    void whenDestroyed() override;

    void readWorldStep();
    void readTestKeys();
    void setInteractionState(InteractionState state);
    void setSelectedWorld(int index);
    void refreshWorldSelectables(bool forced);
    void setRunState(bool running);
    void node_onClick(Level& level);
    void levelPressViaButton();
    bool runToTarget(Level& level, bool forced);
    void stopIfZoomed();
    void characterStoppedRunning();

    // The stones.
    void prepareForLevels(KXMapData& catalogue, const std::optional<LevelPath>& path,
                          Callback<> onFinish, bool firstTime);
    void buildStones(KXMapData& catalogue);
    void generateLevelStone(KXMapData& catalogue, World& world, int index);
    Refresh refreshStones(const std::optional<LevelPath>& path, bool firstTime);
    void limitCameraToUnlockedWorlds();
    void becomeReady();

    // Their animations, and the cloud.
    void playNecessaryRockAnimations(const std::vector<Ref<Level>>& levels, Callback<> onFinish,
                                     bool firstTime);
    Callback<> stoneStep(Level& level, bool sendsCharacter, Callback<> next);
    Callback<> worldStep(Level& from, Level& to, Callback<> next);
    void glideToWorld(int index, Callback<> onArrival);
    void startSyncTimer();

    // The camera.
    Vec3 cameraPoint() const;
    void setCameraPoint(Vec3 point, Vec3 tightness = CAMERA_FOLLOW_TIGHTNESS);
    /// Where the camera stands for a world: its authored point, unless the open panel would lie
    /// over some of the world's stones from there.
    Vec3 worldPoint(int index) const;
    Vec3 clearOfPanel(const World& world, Vec3 point) const;
    /// Whether the open panel would lie over part of the area, seen from the camera at rest there.
    bool isCovered(const Rect& area, Vec3 point, const Rect& panel, float margin) const;
    /// Takes in every stone's touch area and the place where the hero stands at it.
    std::optional<Rect> stonesArea(const World& world) const;
    void reframeForNewScreenShape();
    float getFarZForPoint(Vec3 point) const;
    int findNearestWorld() const;
    void resetCameraPos();
    void setState(State state);
    void zoomOut();
    /// Leads the gamepad to the world's furthest open stone, unless it is on one of its stones.
    void offerStonesOf(const World& world);
    void setWorldButtonsEnabled(bool enabled);
    void worldUI_onClick(Button4& land);
    float scrolledWorld() const;
    int worldBelowScroll() const;
    void refreshScroll(Vec2 movement);
    void refreshScrollForZoomedOffset();
    void scrollEnded(Vec2 speed);
    void refreshZoom(float spread);
    void zoomEnded(float speed);

    KXInput input_;
    NVActionManager actionManager_;  ///< On unscaled time.
    Ref<KXInputBlocker> inputBlocker_;
    Ref<KXLevelSelectMenuGestureArea> gestureArea_;
    Ref<Level> runAfterRequiredAims_;  ///< Tapped before the map was ready.
    State state_ = State::Zoomed;
    InteractionState interactionState_ = InteractionState::WaitingForAnim;
    float nextGameCenterWindowCheckTime_ = 0.0f;
    float zoomedScrollOffset_ = 0.0f;  ///< In worlds.
    float defaultMaxCam_ = 0.0f;
    int maxUnlockedWorldIndex_ = 0;
    int reachableWorld_ = noWorld;  ///< Whose stones a gamepad can select.
    engine::Vec2i screenShape_;     ///< The one the camera was last aimed for.
    bool prepared_ = false;
    bool runState_ = false;  ///< The running sound is on.
};

}  // namespace quillon
