#pragma once

#include "enemies/enemy_action.hpp"

namespace quillon {

/// Turns a walker back before a cliff, or a slope too steep for it.
class NVWCReturnOnCliff : public SensingAction {
public:
    float checkDistance = 0.0f;

    static void describe(engine::TypeBuilder<NVWCReturnOnCliff>& type);

private:
    void sense() override;
    bool isCliffAt(float ahead) const;
};

/// Runs out from under a target that stands above it.
class KXWCRunAwayFromTarget : public NVWalkingCharacterAction {
public:
    float minHeight = 0.0f;  ///< From its centre to the target's feet.
    float runDistance = 0.0f;

    bool doAction() override;
    bool update() override;

    static void describe(engine::TypeBuilder<KXWCRunAwayFromTarget>& type);

private:
    /// How far to the side the target is; none unless it is above.
    std::optional<float> offsetOfTargetAbove() const;
};

/// Walks and waits by turns, for random times.
class NVWCSpiderWalk : public SensingAction {
public:
    enum class State { wait, walk };

    struct StateInfo {
        float maxTime = 0.0f;
        float minTime = 0.0f;

        float randomTime() const { return engine::random::range(minTime, maxTime); }
        float randomShortTime() const { return engine::random::range(0.0f, minTime); }

        static void describe(engine::TypeBuilder<StateInfo>& type);
    };

    StateInfo walkState;
    StateInfo idleState;

    static void describe(engine::TypeBuilder<NVWCSpiderWalk>& type);

private:
    void whenCreated() override { enter(State::wait); }
    void sense() override;
    void enter(State next);

    State state_ = State::wait;
    float endTime_ = 0.0f;
};

}  // namespace quillon
