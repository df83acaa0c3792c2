#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "input/schemes/control_filter.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

class ITBAnimation;
class KXCharacter2;
class NVProgressBarAnimation;
class SBItemInterface;
class TBSAnimationOwner;

/// Teaches one touch gesture: a hand shows it, and nothing else gets through until it is done.
/// It runs on unscaled time. Any input starts it; under joypad control it is over at once.
class KXMapTutorial : public KXModifierPos, public KXSpawnerInterface, public ControlFilter {
public:
    enum class Out { Finished, Recognised };
    /// The touch scheme sends no taps, so the three kinds of tap cannot be completed.
    enum class Mode { Tap, Swipe, DoubleTap, MushroomDirection, RopeTap, DownGesture };
    enum class State { NotStarted, WaitingForInput, PlayingSuccessAnim, Done };

    static constexpr float TAP_PERIOD = 1.3f;
    static constexpr float DOUBLE_TAP_PERIOD = 1.2f;
    static constexpr float SWIPE_PERIOD = 1.5f;
    static constexpr float DIRECTION_PERIOD = 2.5f;
    static constexpr float DIRECTION_MIN_TIME = 0.5f;
    static constexpr float SWIPE_TIME = 0.5f;
    static constexpr float MAX_TOUCH_TOLERANCE_DISTANCE = 1.3f;
    static constexpr float SWIPE_DIR_MIN_DOT = 0.978f;
    static constexpr float DIRECTION_DIR_MIN_DOT = 0.99f;

    Mode mode = Mode::Tap;
    Vec2 secondPos;  ///< Where the swipe ends, relative to `pos`.
    Vec2 middlePos;  ///< Where the hand pauses, for `MushroomDirection`.
    bool dontStopWalking = false;
    bool dontShowFocusArea = false;
    Ref<SBItemInterface> cross;  ///< Shown while a stroke is in the right place.

    static void freezeCharacter(KXCharacter2& character, float seconds);

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    State state() const { return state_; }
    void setFilterInputEnabled(bool enabled);

    bool shouldWalk(WalkArgs& command) override;
    bool shouldPlantMushroom(Vec2 place, Vec2 dir) override;
    bool shouldShowMushroomSimulation(Vec2 place, Vec2 dir) override;
    bool shouldTouch(Vec3 place, int id) override;
    void touchReleased(int id) override;
    void touchMoved(Vec3 start, Vec3 place, int id, tstate touchState) override;

    Ref<engine::Transform> spawnObject(engine::Transform* parent) override;

    static void describe(engine::TypeBuilder<KXMapTutorial>& type);

private:
    enum HandClip { appearClip, pressClip, liftClip, successClip };
    enum Progress { nowhere, inPlace, held };

    void eachFrame() override;
    void whenDestroyed() override { setFilterInputEnabled(false); }

    void makeHand();
    void start();
    void showFocusArea();
    void openFocusArea();
    float startDelay() const;
    void gotoSuccessState();
    void finish();

    ITBAnimation& handAnimation() const;
    void tbsanim_onAnimEvent(int clip);
    void repeatHint();
    void demonstrate();
    void moveHand(Vec2 offset, Callback<> then);
    void setHandVisible(bool visible);

    bool waiting() const { return state_ == State::WaitingForInput; }
    bool isTaughtCommand(const WalkArgs& command) const;
    bool isCenter(Vec2 point) const;
    bool isRightDirection(Vec2 direction, float minimumDot) const;
    void setBarProgress(Progress progress);

    State state_ = State::NotStarted;
    float hintTime_ = 0;
    float activatingTime_ = 0;
    float touchStartTime_ = 0;
    int touchId_ = 0;
    Progress progress_ = nowhere;
    NVActionManager actionManager_;

    Ref<KXMap> map_;
    Ref<TBSAnimationOwner> hand_;
    Ref<engine::LineRenderer> line_;
    Ref<NVProgressBarAnimation> progressBar_;
    Ref<engine::Transform> focusArea_;
};

}  // namespace quillon
