#pragma once

#include "foundation/core.hpp"

namespace quillon {

namespace input_names {
inline constexpr const char* horizontal = "Horizontal";
inline constexpr const char* vertical = "Vertical";
inline constexpr const char* horizontal2 = "Horizontal2";
inline constexpr const char* jump = "Jump";
inline constexpr const char* attack = "Fire1";
inline constexpr const char* attack2 = "Fire2";
inline constexpr const char* action1 = "Action1";
inline constexpr const char* action2 = "Action2";
inline constexpr const char* submit = "Submit";
inline constexpr const char* cancel = "Cancel";
}  // namespace input_names

/// Reads keys, the gamepad and the TV remote as one. Each screen owns an instance, and only those
/// of the highest priority read anything: a modal screen silences the rest by raising its own.
class KXInput {
public:
    /// Distinct bits, so that a set of them is an int.
    enum ControllerType : int {
        Unknown = 1,
        Keyboard = 2,
        GameController = 4,
        AppleTvRemote = 8,
        TouchScreen = 16,
        Mouse = 32,
    };
    enum class Direction { Up, Down, Left, Right, None };
    enum class DeviceAttachState {
        NotAttached,
        DeattachedNotProcessed,
        AttachedNotProcessed,
        Attached,
    };

    static constexpr int MIN_PRIORITY = 0;
    static constexpr bool APPLE_TV = false;
    static constexpr bool KeyboardEnabled = true;

    KXInput() = default;
    KXInput(const KXInput&) = delete;
    KXInput& operator=(const KXInput&) = delete;
    ~KXInput();

    static ControllerType LastControllerType();
    /// Finds out which controller is in use, and which way the menus and the second axis are
    /// pushed. Runs by itself, once a frame.
    static void update();

    int Priority() const { return priority_; }
    /// Throws below MIN_PRIORITY.
    void setPriority(int priority);
    void setToMinPriority() { setPriority(MIN_PRIORITY); }
    bool Enabled() const;
    bool isDisabled() const { return !Enabled(); }

    float HorizontalAxis() const;
    float VerticalAxis() const;
    float HorizontalAxis2() const;
    /// -1 or +1 in the frame in which the second horizontal axis is pushed past 0.8 from rest,
    /// else 0. A push held since an earlier frame is not new, however long nobody asked.
    int HorizontalAxis2Step() const;
    Direction MenuDirContinuous() const;
    /// The direction in the frame in which it is entered: one held since an earlier frame is not
    /// new, however long nobody asked. Only the first instance to ask in that frame gets it.
    Direction MenuDir() const;
    Vec3 Acceleration() const;

    /// One frame per press when jumps go straight up; otherwise the right stick, while it is held.
    bool Jump() const;
    Vec2 JumpDir() const;
    bool Attack() const;
    bool Attack2() const;
    bool PressAnyKey() const;
    bool MenuButton() const;
    /// "Submit" alone: on a gamepad the command button goes back, and confirming is for the others.
    bool MenuButtonExceptController() const;
    bool MenuBack() const;
    bool MenuForHud() const;
    bool MenuExceptController() const;

    // Each press that was seen is followed by one release, at the latest when the instance is
    // silenced.
    bool Action1Down();
    bool Action1Up();
    bool Action2Down();
    bool Action2Up();

private:
    bool notePress(bool& pending, bool wentDown) const;
    bool takeRelease(bool& pending, bool stillHeld) const;

    int priority_ = MIN_PRIORITY;
    bool action1Pressed_ = false;
    bool action2Pressed_ = false;
};

/// Drives `KXInput::update`.
class KXInputUpdateHelper : public engine::Component {
private:
    void eachFrame() override;
};

}  // namespace quillon
