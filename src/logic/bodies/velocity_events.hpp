#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Tells when a body starts, stops, speeds up and slows down.
class KXRigidbody2DVelocityEvents : public KXModifierPos {
public:
    enum class In { SetBody, Enable, Disable };
    enum class Out { Started, Stopped, SpedUp, SlowedDown };
    /// What it is waiting for.
    enum class State { increasing, decreasing, stopped };
    enum class SpeedType { Linear, Angular, LinearX, LinearY };

    float minMoveVelocity = 0.01f;
    float minGainSpeedVelocity = 2;
    float minSlowDownVelocity = 2;
    SpeedType speedType = SpeedType::Linear;
    Ref<engine::Body> rb;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<KXRigidbody2DVelocityEvents>& type);

private:
    void eachPhysicsStep() override;
    float currentSpeed() const;
    void enter(State state, float speed, Out output);

    State state_ = State::stopped;
    float lastPeak_ = 0;
};

}  // namespace quillon
