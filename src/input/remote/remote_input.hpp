#pragma once

#include "foundation/core.hpp"

namespace quillon {

class KXIndirectTouchesToDirection;
class KXRemoteControlHandler;

/// A TV remote: its buttons, and its tilt as a direction that does not flicker.
class KXRemoteInputManager : public engine::Component {
public:
    enum class DirectionState { Middle, positive, negative };

    /// A direction appears beyond the first, and holds down to the second.
    static constexpr float MAX_X_THRESHOLD = 0.11f;
    static constexpr float MIN_X_THRESHOLD = 0.08f;

    float xBaseApproachFactor = 0.01f;  ///< How fast the neutral tilt follows, per 1/60 s.
    float xBaseLmit = 0.04f;
    Ref<KXIndirectTouchesToDirection> indirectTouchHandler;
    Ref<KXRemoteControlHandler> remoteHandler;

    Vec3 accelerationDirect() const;
    bool jump() const;
    bool attack() const;
    bool attack2() const;
    Vec2 Navigation() const;
    Vec2 MenuNavigation() const;
    static int allowedAxis();
    bool accelerationSchemeAppleTvOrError() const;

    /// Each component is 0 when that axis is level, and 1 or -1 when it is upright.
    static Vec2 findAccelerometerDirection(Vec3 gravity);
    /// Answers -1, 0 or 1.
    static float updateDirection(DirectionState& state, float value);

private:
    void whenStarted() override;
    void eachFrame() override;

    void followNeutral(Vec2 tilt);

    Vec2 acceleration_;  ///< The direction of the tilt.
    DirectionState xDirectionstate_ = DirectionState::Middle;
    DirectionState yDirectionState_ = DirectionState::Middle;
    bool yEnabled_ = false;
    Vec2 base_;  ///< The tilt that counts as level.
};

}  // namespace quillon
