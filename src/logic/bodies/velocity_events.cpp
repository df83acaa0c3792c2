/*
 * Follows one body's speed at each physics step and fires an output when it starts, speeds up,
 * slows down or stops. lastPeak_ holds the extreme speed since the last change of state, and
 * speeding up or slowing down needs a set distance from it, so small wobbles stay silent. Every
 * change goes through enter, which restarts that extreme.
 */
#include "logic/bodies/velocity_events.hpp"

#include <algorithm>
#include <cmath>

#include "engine/physics/body.hpp"

namespace quillon {

Value KXRigidbody2DVelocityEvents::handleInput(int port, const Value& payload) {
    if (const auto input = static_cast<In>(port); input == In::Enable || input == In::Disable) {
        setEnabled(input == In::Enable);
    } else {
        rb = payload.asObject<engine::Body>();
    }
    return {};
}

void KXRigidbody2DVelocityEvents::eachPhysicsStep() {
    if (!rb) {
        return;
    }
    const float speed = currentSpeed();
    switch (state_) {
        case State::stopped:
            if (speed > minMoveVelocity) {
                enter(State::increasing, speed, Out::Started);
            }
            return;
        case State::increasing:
            // While waiting for a gain, this is the lowest speed so far. A body that started at
            // 0.5 and slowed to 0.3 must pass 2.3 to fire SpedUp, with the default gain of 2.
            lastPeak_ = std::min(lastPeak_, speed);
            if (speed > lastPeak_ + minGainSpeedVelocity) {
                return enter(State::decreasing, speed, Out::SpedUp);
            }
            break;
        case State::decreasing:
            // Here it is the highest speed: after a peak of 6, SlowedDown fires below 4.
            lastPeak_ = std::max(lastPeak_, speed);
            if (speed < lastPeak_ - minSlowDownVelocity) {
                // Returning keeps it to one output a step, so a body that halts dead from 6 fires
                // SlowedDown now and Stopped on the next step.
                return enter(State::increasing, speed, Out::SlowedDown);
            }
            break;
    }
    if (speed <= minMoveVelocity) {
        enter(State::stopped, speed, Out::Stopped);
    }
}

float KXRigidbody2DVelocityEvents::currentSpeed() const {
    switch (speedType) {
        case SpeedType::Angular:
            return std::abs(rb->angularVelocity());
        case SpeedType::LinearX:
            return std::abs(rb->velocity().x);
        case SpeedType::LinearY:
            return std::abs(rb->velocity().y);
        default:
            return glm::length(rb->velocity());
    }
}

void KXRigidbody2DVelocityEvents::enter(State state, float speed, Out output) {
    // State and extreme are set before firing, so that whatever the output sets off finds them up
    // to date.
    state_ = state;
    lastPeak_ = speed;
    fireTrigger(output);
}

void KXRigidbody2DVelocityEvents::describe(engine::TypeBuilder<KXRigidbody2DVelocityEvents>& type) {
    type.base<KXModifierPos>()
        .field("minMoveVelocity", &KXRigidbody2DVelocityEvents::minMoveVelocity)
        .field("minGainSpeedVelocity", &KXRigidbody2DVelocityEvents::minGainSpeedVelocity)
        .field("minSlowDownVelocity", &KXRigidbody2DVelocityEvents::minSlowDownVelocity)
        .field("speedType", &KXRigidbody2DVelocityEvents::speedType)
        .field("rb", &KXRigidbody2DVelocityEvents::rb);
}
ENGINE_REGISTER(KXRigidbody2DVelocityEvents);

}  // namespace quillon
