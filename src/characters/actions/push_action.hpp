#pragma once

#include "characters/action.hpp"

namespace quillon {

/// Carries an airborne character along a fixed arc for a while.
class KXWCPushAction : public RequestedAction {
public:
    AuthoredEvent<bool> onStateChange;
    float effectTime = 0.0f;
    Vec2 pushVelocity{0.0f, 10.0f};
    int animGroup = 0;
    float disableEventDelay = 0.0f;  ///< How late the end is reported.

    void doActionForced() override;
    bool update() override;
    void cancel() override;

    static void describe(engine::TypeBuilder<KXWCPushAction>& type);

private:
    float endTime_ = 0.0f;
};

}  // namespace quillon
