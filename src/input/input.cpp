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

constexpr float menuDeadZoneSquared = 0.16f;
constexpr float jumpDeadZoneSquared = 0.1f;

/// The menu direction held in the last frame that was looked at, and in the one before. Every
/// frame is looked at, so that a direction held while no screen reads any is already old when a
/// screen opens.
struct MenuDirections {
    std::int64_t frame = std::numeric_limits<std::int64_t>::min();
    KXInput::Direction held = KXInput::Direction::None;
    KXInput::Direction before = KXInput::Direction::None;
    bool taken = false;  ///< By a reader, when it was new in this frame.
};

struct InputStatics {
    std::multiset<int> raisedPriorities;  ///< One for each instance above the minimum.
    MenuDirections menuDirections;
};

bool pressed(const char* name, PadButton button) {
    return input::buttonPressed(name) || input::gamepad().pressed(button);
}

bool held(const char* name, PadButton button) {
    return input::buttonHeld(name) || input::gamepad().held(button);
}

float axisOr(const char* name, float fromGamepad) {
    const float value = input::axis(name);
    return value != 0.0f ? value : fromGamepad;
}

const KXRemoteInputManager* remote() {
    return ControllerDetection::Shared().remoteInputManager;
}

Vec2 menuAxes() {
    const Vec2 pad = input::gamepad().direction();
    return {axisOr(names::horizontal, pad.x), axisOr(names::vertical, pad.y)};
}

KXInput::Direction directionOf(Vec2 axes) {
    using Direction = KXInput::Direction;
    if (engine::lengthSquared(axes) < menuDeadZoneSquared) {
        return Direction::None;
    }
    if (std::abs(axes.x) > std::abs(axes.y)) {
        return axes.x > 0.0f ? Direction::Right : Direction::Left;
    }
    return axes.y > 0.0f ? Direction::Up : Direction::Down;
}

MenuDirections& menuDirections() {
    MenuDirections& seen = engine::shared<InputStatics>().menuDirections;
    if (const std::int64_t frame = input::tick(); seen.frame != frame) {
        seen.frame = frame;
        seen.before = std::exchange(seen.held, directionOf(menuAxes()));
        seen.taken = false;
    }
    return seen;
}

}  // namespace

KXInput::~KXInput() {
    if (engine::sharedIfMade<InputStatics>()) {
        setToMinPriority();
    }
}

KXInput::ControllerType KXInput::LastControllerType() {
    return ControllerDetection::Shared().type();
}

void KXInput::update() {
    ControllerDetection::Shared().update();
    menuDirections();
}

void KXInput::setPriority(int priority) {
    if (priority < MIN_PRIORITY) {
        throw std::invalid_argument(
            fmt::format("Priority of KXInput instance can not be smaller than MIN_PRIORITY = {}",
                        MIN_PRIORITY));
    }
    std::multiset<int>& raised = engine::shared<InputStatics>().raisedPriorities;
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
    return raised.empty() || priority_ >= *raised.rbegin();
}

float KXInput::HorizontalAxis() const {
    return Enabled() ? axisOr(names::horizontal, input::gamepad().direction().x) : 0.0f;
}

float KXInput::VerticalAxis() const {
    return Enabled() ? axisOr(names::vertical, input::gamepad().direction().y) : 0.0f;
}

float KXInput::HorizontalAxis2() const {
    const input::Gamepad& pad = input::gamepad();
    const int bumpers = pad.held(PadButton::RightBumper) - pad.held(PadButton::LeftBumper);
    return Enabled() ? axisOr(names::horizontal2, static_cast<float>(bumpers)) : 0.0f;
}

KXInput::Direction KXInput::MenuDirContinuous() const {
    return Enabled() ? directionOf(menuAxes()) : Direction::None;
}

KXInput::Direction KXInput::MenuDir() const {
    if (isDisabled()) {
        return Direction::None;
    }
    MenuDirections& seen = menuDirections();
    if (seen.held == seen.before || std::exchange(seen.taken, true)) {
        return Direction::None;
    }
    return seen.held;
}

Vec3 KXInput::Acceleration() const {
    return Enabled() && remote() ? remote()->accelerationDirect() : Vec3();
}

bool KXInput::Jump() const {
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
    pending = pending || seen;
    return seen;
}

bool KXInput::takeRelease(bool& pending, bool stillHeld) const {
    return (!stillHeld || isDisabled()) && std::exchange(pending, false);
}

void KXInputUpdateHelper::eachFrame() {
    KXInput::update();
}

ENGINE_REGISTER(KXInputUpdateHelper);

}  // namespace quillon
