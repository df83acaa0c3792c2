#pragma once

#include <array>
#include <vector>

#include "input/input.hpp"
#include "input/joypad/joystick_axis.hpp"
#include "input/schemes/base_control.hpp"

namespace quillon {

class KXBaseJoypadUI;
class KXCharacter2;
class NVWalkingGameCharacter;
struct JumpArgs;
struct ManuelTriggerArrow;

/// The scheme for keys, gamepads and the on-screen joypads. It sends the hero a direction every
/// frame, and turns a jump that he cannot make by himself into a mushroom under his feet.
class KXJoypadControl : public KXBaseControl {
public:
    static constexpr float InputThreshold = 0.1f;
    /// How long a jump that cannot be made yet is tried again.
    static constexpr float MaxMushroomWaitingTime = 0.25f;
    static constexpr float MAX_MUSHROOM_GROW_DISTANCE = 2.0f;
    /// How long after leaving the ground a jump still starts from there.
    static constexpr float MAX_MUSHROOM_TOLERANCE_TIME = 0.2f;

    /// The callbacks get the index of the button.
    void showButtons(const std::vector<ManuelTriggerArrow>& icons, Callback<void(int)> pressAction,
                     Callback<void(int)> releaseAction);
    void hideOptions();

    /// None until the preferences have been loaded.
    const Ref<KXBaseJoypadUI>& UI() const { return currentUI_; }
    int allowedAxis() const;
    /// 0 for the dynamic joypad, 1 for the static one.
    void setUIType(int type);

    void jump(const JumpArgs& request);
    InputResult fireAction(WalkArgs command, bool ignoreFilters);
    /// Answers the direction jumped in, or zero when there was no jump yet.
    Vec2 handleMushroomInput(Vec2 dir, bool comingFromJoystick, bool ignoreFilters);

    static Ref<KXCharacter2> character();
    static bool readyToDoubleJump();
    static bool controlTypeUsesTouch();

    void setEnabledControls(int controls) override;
    void setIngameEnabled(bool value) override;
    void setManlyEnabled(bool value) override;
    void setIsUiVisible(bool value) override;
    void onPause(bool paused) override;

private:
    static constexpr float longAgo = -10000.0f;

    struct Delivery {
        InputResult result;
        bool refusedByFilter = false;
    };

    struct WaitingJump {
        Vec2 waitingDir;
        float waitingDirLastTime = longAgo;
        bool ignoreFilters = false;
    };

    /// Remembers where the hero last stood.
    struct characterInfo {
        Ref<NVWalkingGameCharacter> chr;
        Vec2 lastGroundPos;
        float lastGroundTime = longAgo;

        void setChr(const Ref<NVWalkingGameCharacter>& value);
        void update();
    };

    void whenCreated() override;
    void whenStarted() override;
    void whenEnabled() override;
    void whenDisabled() override;
    void eachFrame() override;
    void eachPhysicsStep() override;

    void readJumpButton(bool ignoreFilters);
    void watchJumpFromNow();
    Delivery deliver(WalkArgs command, bool ignoreFilters);
    bool sendFromJoypad(walkType type);
    bool doesControlFilterAllowsWalk();

    Ref<KXBaseJoypadUI> instUI(const Ref<KXBaseJoypadUI>& original);
    Ref<KXBaseJoypadUI> uiOfType(int type) const;
    void refreshCurrentUI();
    void updateCurrentUIActive();
    void refreshVisibility();
    void refreshEnabledControls();
    void updateAllowedAxis();

    bool handleWaitingJumpPulseIfExist();
    bool growMushroomWithWaitingDir();
    growMushrommParams findJumpPlace(KXCharacter2& player);
    growMushrommParams findWallSlidePlace(KXCharacter2& player, Vec2 origin);
    growMushrommParams findAirPlace(KXCharacter2& player, Vec2 origin) const;

    WalkArgs args_;
    std::array<Ref<KXBaseJoypadUI>, 2> uis_;
    Ref<KXBaseJoypadUI> currentUI_;
    WaitingJump waitingJump_;
    KXInput input_;
    bool resetJumpDir_ = false;
    Vec2 lastDirectionInput_;
    bool lastControlTypeUsesTouch_ = false;
    characterInfo targetCharacter_;
};

}  // namespace quillon
