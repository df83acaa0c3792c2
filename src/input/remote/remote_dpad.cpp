#include "input/remote/remote_dpad.hpp"

#include "engine/render/screen.hpp"
#include "input/joypad/joystick_axis.hpp"

namespace quillon {

namespace {

// In thresholds.
constexpr float fullStrengthAt = 2.0f;
constexpr float longestStroke = 2.5f;
/// Screen heights a second: a stroke that falls faster attacks before it ends.
constexpr float downLimitVelocity = 2.0f;

}  // namespace

bool KxAppleTvDpadManager::attack2() const {
    return engine::time::unscaledNow() - _attack2Time <= engine::time::unscaledDelta() + 0.001f;
}

void KxAppleTvDpadManager::cursorDown(Vec2 pos) {
    _cursorStartPos = _previousStartPos = _startPosMenu = pos;
    _used = false;
    _lockWalk = false;
    Navigation = {};
}

void KxAppleTvDpadManager::cursorMoved(Vec2 pos, float threshold, int allowedAxis,
                                       bool attackButton) {
    _lockWalk = _lockWalk || attackButton;
    if (_used) {
        steer(pos, threshold, allowedAxis);
    } else {
        _used = !_lockWalk && glm::distance(pos, _cursorStartPos) > threshold;
    }
    _previousStartPos = pos;
    MenuNavigation = engine::normalized(pos - _startPosMenu);
}

void KxAppleTvDpadManager::steer(Vec2 pos, float threshold, int allowedAxis) {
    const Vec2 stroke = JoystickAxes::keepTo(allowedAxis, pos - _cursorStartPos);
    if (glm::length(stroke) > longestStroke * threshold) {
        _cursorStartPos = pos - engine::normalized(stroke) * (longestStroke * threshold);
    }
    const float drop = (_previousStartPos.y - pos.y) / static_cast<float>(engine::screen::height());
    if (isDownStroke(pos, 0.0f, allowedAxis) &&
        drop > downLimitVelocity * engine::time::unscaledDelta()) {
        _attack2Time = engine::time::unscaledNow();
        _cursorStartPos = pos;
    }
    Navigation = engine::clampLength(stroke / (fullStrengthAt * threshold), 1.0f);
}

void KxAppleTvDpadManager::cursorUp(Vec2 pos, float threshold, int allowedAxis) {
    if (!_lockWalk && isDownStroke(pos, threshold, allowedAxis)) {
        _attack2Time = engine::time::unscaledNow();
    }
    Navigation = MenuNavigation = {};
}

bool KxAppleTvDpadManager::isDownStroke(Vec2 pos, float leastDrop, int allowedAxis) const {
    const Vec2 stroke = pos - _cursorStartPos;
    return !(allowedAxis & JoystickAxes::Y) && -stroke.y > leastDrop &&
           -stroke.y > std::abs(stroke.x);
}

}  // namespace quillon
