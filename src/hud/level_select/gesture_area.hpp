#pragma once

#include "input/touch/button.hpp"

namespace quillon {

/// The map's touch area: one finger scrolls and two pinch. It reports in fractions of the screen.
class KXLevelSelectMenuGestureArea : public Button4 {
public:
    enum class GestureState { Idle, Scrolling, Zooming };

    /// What a pinch did in one frame, in pixels.
    struct zoomData {
        float dFingerDistance = 0.0f;
        Vec2 dPosition;
    };

    GestureState state = GestureState::Idle;
    Callback<void(Vec2 movement)> scrolled;
    Callback<> zoomStarted;
    Callback<void(float spread)> zoomed;
    Callback<void(float speed)> zoomEnded;
    Callback<void(Vec2 speed)> scrolEnded;

    bool cursorDown(const ButtonEventArgs& args) override;
    bool cursorMoved(const ButtonEventArgs& args) override;
    void cursorUp(const ButtonEventArgs& args) override;

private:
    void whenCreated() override;
    void eachFrame() override;

    void keep(const ButtonEventArgs& touch);
    zoomData pinch() const;
    void scrollBy(Vec2 pixels);

    std::vector<ButtonEventArgs> touchIds_;  ///< The latest of each finger, in the order they came.
    float zoomVel_ = 0.0f;                   ///< Smoothed, in pixels a frame.
    Vec2 scrollVel_;
};

}  // namespace quillon
