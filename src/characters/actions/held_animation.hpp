#pragma once

#include "characters/action.hpp"

namespace quillon {

/// Holds a character in one clip or group, at the priority given with it.
class NVWalkingCharacterPlayAnim : public NVWalkingCharacterAction {
public:
    float FinishTime = 0.0f;

    bool playAnim(int clip, float speed, int atPriority, bool forever);
    bool playAnimGroup(int group, int atPriority, bool forever);

    bool doAction() override { return false; }
    bool update() override;
    int priority() const override { return priority_; }

private:
    bool hold(int atPriority, bool forever, engine::FunctionRef<void()> play);

    int priority_ = 0;
};

}  // namespace quillon
