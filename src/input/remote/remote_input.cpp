/*
 * Answers questions about the remote from two helpers that `whenStarted` adds where they apply.
 * When steering is by tilt, each frame turns gravity into a tilt, moves the neutral position, and
 * passes the difference through a small state machine for each axis. When steering is by swipes,
 * that work is skipped and the direction comes from the touch helper.
 */
#include "input/remote/remote_input.hpp"

#include "engine/input/input.hpp"
#include "game/tuning/game_values.hpp"
#include "input/joypad/joystick_axis.hpp"
#include "input/remote/remote_touches.hpp"
#include "tools/remote/remote_control_handler.hpp"

namespace quillon {

namespace {

constexpr const char* jumpButton = "joystick button 14";
constexpr const char* attackButton = "joystick button 15";

bool steersBySwipes() {
    return KXGameValues::Shared()->controlOsTvRemoteLanscape;
}

}  // namespace

void KXRemoteInputManager::whenStarted() {
    if (KXGameValues::Shared()->controlEnableRemoteControlInEditor()) {
        remoteHandler = addComponent<KXRemoteControlHandler>();
    }
    if (KXInput::APPLE_TV) {
        indirectTouchHandler = addComponent<KXIndirectTouchesToDirection>();
    }
}

Vec3 KXRemoteInputManager::accelerationDirect() const {
    const Vec3 own = engine::input::acceleration();
    // The device's own reading wins unless it is shorter than 0.01, which counts as having no
    // sensor data.
    return remoteHandler && engine::lengthSquared(own) < 0.0001f ? remoteHandler->acceleration()
                                                                 : own;
}

bool KXRemoteInputManager::jump() const {
    return remoteHandler && remoteHandler->getButton(jumpButton).IsPressed();
}

bool KXRemoteInputManager::attack() const {
    return remoteHandler && remoteHandler->getButton(attackButton).IsPressed();
}

bool KXRemoteInputManager::attack2() const {
    return indirectTouchHandler && indirectTouchHandler->Attack2();
}

Vec2 KXRemoteInputManager::Navigation() const {
    if (!steersBySwipes()) {
        return acceleration_;
    }
    return indirectTouchHandler ? indirectTouchHandler->Navigation() : Vec2();
}

Vec2 KXRemoteInputManager::MenuNavigation() const {
    return indirectTouchHandler ? indirectTouchHandler->MenuNavigation() : Vec2();
}

int KXRemoteInputManager::allowedAxis() {
    return KXIndirectTouchesToDirection::allowedAxis();
}

bool KXRemoteInputManager::accelerationSchemeAppleTvOrError() const {
    return indirectTouchHandler->accelerometerScheme();
}

Vec2 KXRemoteInputManager::findAccelerometerDirection(Vec3 gravity) {
    const auto tilt = [](float share) {
        // A share of 1 gives 1, 0 gives 0, and 0.5 gives 1/3, so the result grows evenly with the
        // angle. The clamp matters because rounding can push a share past 1, where `acos` has no
        // answer.
        return 1.0f - std::acos(engine::clamp(share, -1.0f, 1.0f)) * 2.0f / engine::pi;
    };
    return {tilt(gravity.x), tilt(-gravity.y)};
}

float KXRemoteInputManager::updateDirection(DirectionState& state, float value) {
    using enum DirectionState;
    // From `Middle`, 0.10 still answers 0 and 0.12 answers 1; falling back to 0.09 keeps 1, and
    // 0.07 ends it. A jump straight from one side to the other answers 0 for one call, because the
    // state passes through `Middle`.
    if (state == Middle && std::abs(value) > MAX_X_THRESHOLD) {
        state = value > 0.0f ? positive : negative;
    } else if ((state == positive && value < MIN_X_THRESHOLD) ||
               (state == negative && value > -MIN_X_THRESHOLD)) {
        state = Middle;
    }
    return static_cast<float>((state == positive) - (state == negative));
}

void KXRemoteInputManager::followNeutral(Vec2 tilt) {
    const bool yAllowed = (allowedAxis() & JoystickAxes::Y) != 0;
    // When permission for the y axis changes, the present tilt becomes level, so a remote already
    // held at an angle does not move the hero at once.
    if (std::exchange(yEnabled_, yAllowed) != yAllowed) {
        base_.y = tilt.y;
    }
    // Two steps of the approach in each sixtieth of a second.
    const float share = 1.0f - std::pow(1.0f - xBaseApproachFactor, 120.0f * engine::time::delta());
    // While a direction is held, the neutral aims one threshold short of the tilt. A steady tilt
    // of 0.14 to the right pulls it towards 0.03, leaving a difference of 0.11, so the direction
    // is not lost to the drift.
    const float level = tilt.x - acceleration_.x * MAX_X_THRESHOLD;
    base_.x = engine::clamp(engine::lerp(base_.x, level, share), -xBaseLmit, xBaseLmit);
}

void KXRemoteInputManager::eachFrame() {
    if (steersBySwipes()) {
        return;
    }
    const Vec2 tilt = findAccelerometerDirection(engine::normalized(accelerationDirect()));
    // Must precede the update below: it needs the direction of the previous frame and sets the
    // base that is subtracted next.
    followNeutral(tilt);
    acceleration_ = {updateDirection(xDirectionstate_, tilt.x - base_.x),
                     updateDirection(yDirectionState_, tilt.y - base_.y)};
}

ENGINE_REGISTER(KXRemoteInputManager);

}  // namespace quillon
