/*
 * Merges named buttons and axes, the gamepad and the remote into readings that an instance returns
 * only while no other has a higher priority. The raised priorities and two frame-to-frame readings
 * sit in one shared InputStatics, so instances affect one another. KXInputUpdateHelper calls
 * update each frame to sample the menu direction and second axis; MenuDir and HorizontalAxis2Step
 * then compare the current sample with the previous one. Action presses are instead remembered by
 * each instance until it reports their release.
 */
#include "input/input.hpp"

#include <limits>
#include <set>
#include <stdexcept>

#include "engine/input/input.hpp"
#include "game/tuning/game_values.hpp"
#include "input/controller_detection.hpp"
#include "input/remote/remote_input.hpp"

namespace quillon {

namespace {

namespace input = engine::input;
namespace names = input_names;
using input::PadButton;

// Compared with squared lengths: 0.16 means a deflection of 0.4, and the 0.1 below one of about
// 0.32.
constexpr float menuDeadZoneSquared = 0.16f;
constexpr float jumpDeadZoneSquared = 0.1f;
constexpr float secondAxisStepThreshold = 0.8f;

/// A reading that is new only in the frame in which it first shows. Every frame is looked at, so
/// that one which came while no screen read it is already old when a screen opens.
template <class Value>
struct FreshReading {
    explicit FreshReading(Value resting) : now(resting), before(resting) {}

    FreshReading& look(Value (*read)()) {
        // The device is read once per tick, so later callers in the same frame see the same pair.
        // If Left is held over two frames after rest, the pairs (before, now) are (None, Left) and
        // then (Left, Left), and only the first is a change.
        if (const std::int64_t tick = input::tick(); frame != tick) {
            frame = tick;
            before = std::exchange(now, read());
            taken = false;
        }
        return *this;
    }

    std::int64_t frame = std::numeric_limits<std::int64_t>::min();
    Value now;
    Value before;        ///< In the last frame looked at before this one.
    bool taken = false;  ///< By a reader that wants it alone, in this frame.
};

struct InputStatics {
    // Duplicates matter: two instances at 5 need two entries, so that lowering one leaves the
    // other in force.
    std::multiset<int> raisedPriorities;  ///< One for each instance above the minimum.
    FreshReading<KXInput::Direction> menuDirection{KXInput::Direction::None};
    FreshReading<int> secondAxisStep{0};
};

bool pressed(const char* name, PadButton button) {
    return input::buttonPressed(name) || input::gamepad().pressed(button);
}

bool held(const char* name, PadButton button) {
    return input::buttonHeld(name) || input::gamepad().held(button);
}

float axisOr(const char* name, float fromGamepad) {
    const float value = input::axis(name);
    // The named axis wins whenever it is not exactly zero; the gamepad only fills in.
    return value != 0.0f ? value : fromGamepad;
}

const KXRemoteInputManager* remote() {
    return ControllerDetection::Shared().remoteInputManager;
}

Vec2 menuAxes() {
    const Vec2 pad = input::gamepad().direction();
    return {axisOr(names::horizontal, pad.x), axisOr(names::vertical, pad.y)};
}

float secondAxis() {
    const input::Gamepad& pad = input::gamepad();
    // Left counts -1 and right +1, so holding both bumpers gives 0.
    const int bumpers = pad.held(PadButton::RightBumper) - pad.held(PadButton::LeftBumper);
    return axisOr(names::horizontal2, static_cast<float>(bumpers));
}

KXInput::Direction directionOf(Vec2 axes) {
    using Direction = KXInput::Direction;
    if (engine::lengthSquared(axes) < menuDeadZoneSquared) {
        return Direction::None;
    }
    // The larger component decides, and a tie goes to the vertical: (0.5, 0.5) is Up. (0.3, 0.2)
    // has a squared length of 0.13 and has already been dropped as None.
    if (std::abs(axes.x) > std::abs(axes.y)) {
        return axes.x > 0.0f ? Direction::Right : Direction::Left;
    }
    return axes.y > 0.0f ? Direction::Up : Direction::Down;
}

KXInput::Direction heldMenuDirection() {
    return directionOf(menuAxes());
}

int heldSecondAxisStep() {
    const float axis = secondAxis();
    return std::abs(axis) > secondAxisStepThreshold ? (axis > 0.0f ? 1 : -1) : 0;
}

FreshReading<KXInput::Direction>& menuDirection() {
    return engine::shared<InputStatics>().menuDirection.look(&heldMenuDirection);
}

FreshReading<int>& secondAxisStep() {
    return engine::shared<InputStatics>().secondAxisStep.look(&heldSecondAxisStep);
}

}  // namespace

KXInput::~KXInput() {
    // Going back to the minimum removes this instance's entry, which would otherwise keep
    // silencing lower ones. The check avoids creating the shared state just for that.
    if (engine::sharedIfMade<InputStatics>()) {
        setToMinPriority();
    }
}

KXInput::ControllerType KXInput::LastControllerType() {
    return ControllerDetection::Shared().type();
}

void KXInput::update() {
    ControllerDetection::Shared().update();
    menuDirection();
    secondAxisStep();
}

void KXInput::setPriority(int priority) {
    // The check comes before any change, so a rejected value leaves the old priority in force.
    if (priority < MIN_PRIORITY) {
        throw std::invalid_argument(
            fmt::format("Priority of KXInput instance can not be smaller than MIN_PRIORITY = {}",
                        MIN_PRIORITY));
    }
    std::multiset<int>& raised = engine::shared<InputStatics>().raisedPriorities;
    // extract removes a single entry, where erase by value would remove those of other instances
    // at the same priority. At the minimum there is no entry and nothing happens.
    raised.extract(priority_);
    priority_ = priority;
    if (priority > MIN_PRIORITY) {
        raised.insert(priority);
    }
}

bool KXInput::Enabled() const {
    // Every reading passes here, so the first one starts the detection.
    ControllerDetection::Shared();
    const std::multiset<int>& raised = engine::shared<InputStatics>().raisedPriorities;
    // The set is sorted, so its last entry is the highest. With {5} raised, an instance at 0 is
    // silent, while every one at 5 or more still reads.
    return raised.empty() || priority_ >= *raised.rbegin();
}

float KXInput::HorizontalAxis() const {
    return Enabled() ? axisOr(names::horizontal, input::gamepad().direction().x) : 0.0f;
}

float KXInput::VerticalAxis() const {
    return Enabled() ? axisOr(names::vertical, input::gamepad().direction().y) : 0.0f;
}

float KXInput::HorizontalAxis2() const {
    return Enabled() ? secondAxis() : 0.0f;
}

int KXInput::HorizontalAxis2Step() const {
    if (isDisabled()) {
        return 0;
    }
    const FreshReading<int>& seen = secondAxisStep();
    // The axis has to come from rest: going from -1 straight to 1 reports nothing, whereas MenuDir
    // does report a change from Left to Right.
    return seen.before == 0 ? seen.now : 0;
}

KXInput::Direction KXInput::MenuDirContinuous() const {
    return Enabled() ? heldMenuDirection() : Direction::None;
}

KXInput::Direction KXInput::MenuDir() const {
    if (isDisabled()) {
        return Direction::None;
    }
    FreshReading<Direction>& seen = menuDirection();
    // The order matters: taken is set only once the direction has changed, so asking during a
    // steady hold uses nothing up.
    if (seen.now == seen.before || std::exchange(seen.taken, true)) {
        return Direction::None;
    }
    return seen.now;
}

Vec3 KXInput::Acceleration() const {
    return Enabled() && remote() ? remote()->accelerationDirect() : Vec3();
}

bool KXInput::Jump() const {
    // A straight-up jump has length 1 and passes; a stick pushed by 0.3 gives 0.09 and does not.
    return engine::lengthSquared(JumpDir()) > jumpDeadZoneSquared;
}

Vec2 KXInput::JumpDir() const {
    if (isDisabled()) {
        return {};
    }
    if (!KXGameValues::Shared()->controlOnly90DegreeJump()) {
        return input::gamepad().stick(input::Stick::Right);
    }
    const bool jumps = pressed(names::jump, PadButton::Action1) || (remote() && remote()->jump());
    return {0.0f, jumps ? 1.0f : 0.0f};
}

bool KXInput::Attack() const {
    return Enabled() &&
           (pressed(names::attack, PadButton::Action3) || (remote() && remote()->attack()));
}

bool KXInput::Attack2() const {
    return Enabled() &&
           (pressed(names::attack2, PadButton::Action2) || (remote() && remote()->attack2()));
}

bool KXInput::PressAnyKey() const {
    return Enabled() && (!input::typedText().empty() || input::gamepad().anyButtonPressed());
}

bool KXInput::MenuButton() const {
    return Enabled() && pressed(names::submit, PadButton::Command);
}

bool KXInput::MenuButtonExceptController() const {
    return Enabled() && input::buttonPressed(names::submit);
}

bool KXInput::MenuBack() const {
    return MenuForHud() || (Enabled() && input::gamepad().pressed(PadButton::Action2));
}

bool KXInput::MenuForHud() const {
    return Enabled() && pressed(names::cancel, PadButton::Command);
}

bool KXInput::MenuExceptController() const {
    return Enabled() && input::buttonPressed(names::cancel);
}

bool KXInput::Action1Down() {
    return notePress(action1Pressed_, pressed(names::action1, PadButton::LeftTrigger));
}

bool KXInput::Action1Up() {
    return takeRelease(action1Pressed_, held(names::action1, PadButton::LeftTrigger));
}

bool KXInput::Action2Down() {
    return notePress(action2Pressed_, pressed(names::action2, PadButton::RightTrigger));
}

bool KXInput::Action2Up() {
    return takeRelease(action2Pressed_, held(names::action2, PadButton::RightTrigger));
}

bool KXInput::notePress(bool& pending, bool wentDown) const {
    const bool seen = wentDown && Enabled();
    // An earlier press stays pending until takeRelease collects it, and one that arrives while
    // silenced is never recorded.
    pending = pending || seen;
    return seen;
}

bool KXInput::takeRelease(bool& pending, bool stillHeld) const {
    // The exchange comes last, so the flag is cleared only when the release is reported. If
    // another instance raises its priority during a hold, the next call returns true at once, and
    // letting go later returns false.
    return (!stillHeld || isDisabled()) && std::exchange(pending, false);
}

void KXInputUpdateHelper::eachFrame() {
    KXInput::update();
}

ENGINE_REGISTER(KXInputUpdateHelper);

}  // namespace quillon
