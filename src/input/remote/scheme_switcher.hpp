#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "input/input.hpp"

namespace quillon {

/// Switches a TV remote between tilt and swipes when it is shaken, and shows which it is now.
class KXAppleTVControlScemeSwitcher : public engine::Component {
public:
    static constexpr float MIN_UPDATE_PERIOD = 3.0f;
    static constexpr float THRESHOLD_ACCELERATION = 7.0f;

    Ref<engine::Transform> enableRoot;  ///< Shown on a switch to tilt.
    Ref<engine::Transform> disableRoot;
    AuthoredEvent<float> enableEvent;  ///< With how strongly to show it.
    AuthoredEvent<float> disableEvent;

    /// One frame's work.
    void update();
    void fireEffect(bool toTilt);
    static void updateColor(float progress, const AuthoredEvent<float>& colorful);

    static void describe(engine::TypeBuilder<KXAppleTVControlScemeSwitcher>& type);

private:
    void whenStarted() override;
    void afterFrame() override { update(); }

    KXInput input_;
    NVActionManager actionManager_;
    float lastUpdateTime_ = 0.0f;
};

}  // namespace quillon
