#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Decides what one press is: a jump when it moves far enough in time, and otherwise an attack.
class KXGestureCalculator {
public:
    /// A press that has stayed put for this long is an attack.
    static constexpr float pressThresholdTime = 0.1201f;

    Callback<void(Vec2)> jump;  ///< With the drag.
    Callback<> attack;

    explicit KXGestureCalculator(float jumpTreshold) : jumpTreshold_(jumpTreshold) {}

    float JumpTreshold() const { return jumpTreshold_; }
    Vec2 LastPoint() const { return lastPoint_; }

    void pointerDown(Vec2 pos);
    /// Answers whether the press has been decided.
    bool drag(Vec2 pos, float threshold);
    /// Call it every frame.
    void update(float holdTime = pressThresholdTime);
    void pointerUp(float holdTime = pressThresholdTime);

private:
    bool heldFor(float time) const { return engine::time::now() >= startTime_ + time; }
    void decideOnAttack();

    float jumpTreshold_;
    float startTime_ = 0.0f;
    Vec2 startPoint_;
    Vec2 lastPoint_;
    bool thresholdBroken_ = true;  ///< The press has been decided, or there is none.
};

}  // namespace quillon
