/*
 * Turns the positions of one stroke into a direction and a downward attack. `cursorDown` resets
 * the state, `cursorMoved` waits until the finger has gone far enough and then steers, and
 * `cursorUp` may attack before it clears both directions. The attack is kept as a time, which
 * `attack2` compares with the clock.
 */
#include "input/remote/remote_dpad.hpp"

#include "engine/render/screen.hpp"
#include "input/joypad/joystick_axis.hpp"

namespace quillon {

namespace {

// In thresholds.
constexpr float fullStrengthAt = 2.0f;
// With a threshold of 40 pixels, full strength comes at 80 and the start is dragged along beyond
// 100.
constexpr float longestStroke = 2.5f;
/// Screen heights a second: a stroke that falls faster attacks before it ends.
constexpr float downLimitVelocity = 2.0f;

}  // namespace

bool KxAppleTvDpadManager::attack2() const {
    // Unscaled time lets this work while the game's clock is slowed, and the extra millisecond
    // absorbs rounding.
    return engine::time::unscaledNow() - attack2Time_ <= engine::time::unscaledDelta() + 0.001f;
}

void KxAppleTvDpadManager::cursorDown(Vec2 pos) {
    cursorStartPos_ = previousStartPos_ = startPosMenu_ = pos;
    used_ = false;
    lockWalk_ = false;
    Navigation = {};
}

void KxAppleTvDpadManager::cursorMoved(Vec2 pos, float threshold, int allowedAxis,
                                       bool attackButton) {
    // Stays set until the next `cursorDown`. It keeps a stroke from starting to steer, but one
    // that already steers goes on.
    lockWalk_ = lockWalk_ || attackButton;
    if (used_) {
        steer(pos, threshold, allowedAxis);
    } else {
        // The move that passes the threshold just arms the pad; steering begins with the next one.
        used_ = !lockWalk_ && glm::distance(pos, cursorStartPos_) > threshold;
    }
    previousStartPos_ = pos;
    MenuNavigation = engine::normalized(pos - startPosMenu_);
}

void KxAppleTvDpadManager::steer(Vec2 pos, float threshold, int allowedAxis) {
    const Vec2 stroke = JoystickAxes::keepTo(allowedAxis, pos - cursorStartPos_);
    if (glm::length(stroke) > longestStroke * threshold) {
        cursorStartPos_ = pos - engine::normalized(stroke) * (longestStroke * threshold);
    }
    const float drop = (previousStartPos_.y - pos.y) / static_cast<float>(engine::screen::height());
    // At 60 frames a second, the finger must fall more than 1/30 of the screen height since the
    // last position.
    if (isDownStroke(pos, 0.0f, allowedAxis) &&
        drop > downLimitVelocity * engine::time::unscaledDelta()) {
        attack2Time_ = engine::time::unscaledNow();
        // Measuring afresh from here keeps the fall already used from counting again on release.
        cursorStartPos_ = pos;
    }
    Navigation = engine::clampLength(stroke / (fullStrengthAt * threshold), 1.0f);
}

void KxAppleTvDpadManager::cursorUp(Vec2 pos, float threshold, int allowedAxis) {
    if (!lockWalk_ && isDownStroke(pos, threshold, allowedAxis)) {
        attack2Time_ = engine::time::unscaledNow();
    }
    Navigation = MenuNavigation = {};
}

bool KxAppleTvDpadManager::isDownStroke(Vec2 pos, float leastDrop, int allowedAxis) const {
    const Vec2 stroke = pos - cursorStartPos_;
    return !(allowedAxis & JoystickAxes::Y) && -stroke.y > leastDrop &&
           -stroke.y > std::abs(stroke.x);
}

}  // namespace quillon
