#pragma once

#include <map>

#include "input/schemes/base_control.hpp"

namespace quillon {

/// The touch scheme: a swipe grows a mushroom out of the surface that it leaves, and a quick flick
/// downward is a down gesture.
class KXGrowthManager : public KXBaseControl {
public:
    static constexpr float MIN_SWIPE_SCREEN_HEIGHT_RATIO = 0.05f;
    static constexpr float MAX_DOWNGESTURE_TIME = 0.25f;
    static constexpr int growableLayerMask = layers::growableMask | layers::maskOf(layers::ropes);
    static constexpr int layerMask = layers::touchableMask;

    bool cursorDown(const ButtonEventArgs& args) override;
    bool cursorMoved(const ButtonEventArgs& args) override;
    void cursorUp(const ButtonEventArgs& args) override;

private:
    struct touchInfo {
        Vec2 startScreenPos;
        float touchStartTime = 0.0f;
        /// In the world. Moves once, to the first surface that the stroke finds and the finger has
        /// reached.
        Vec2 start;
        bool touchStartReposioned = false;
        tstate state = tstate::unknown;
    };

    static bool isMoved(const touchInfo& touch, const ButtonEventArgs& args);
    static bool isDownGesture(const touchInfo& touch, const ButtonEventArgs& args);
    growMushrommParams growMushroomPosition(const touchInfo& touch,
                                            const ButtonEventArgs& args) const;
    void followStroke(touchInfo& touch, const ButtonEventArgs& args);
    void finishStroke(const touchInfo& touch, const ButtonEventArgs& args);
    bool fireWalk(WalkArgs command);

    std::map<int, touchInfo> touches_;
};

}  // namespace quillon
