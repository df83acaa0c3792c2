#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Reads strokes on a TV remote's touch surface as a direction pad. A steep stroke downward is the
/// second attack, except where the hero can move down. Positions and thresholds are in pixels.
class KxAppleTvDpadManager {
public:
    Vec2 Navigation;      ///< At most 1 long.
    Vec2 MenuNavigation;  ///< From the very start of the stroke; 1 long.

    /// In the frame of the stroke, and in the next.
    bool attack2() const;

    void cursorDown(Vec2 pos);
    void cursorMoved(Vec2 pos, float threshold, int allowedAxis, bool attackButton);
    void cursorUp(Vec2 pos, float threshold, int allowedAxis);

private:
    bool isDownStroke(Vec2 pos, float leastDrop, int allowedAxis) const;
    void steer(Vec2 pos, float threshold, int allowedAxis);

    float attack2Time_ = -engine::infinity;
    bool lockWalk_ = false;  ///< The attack button was pressed during this stroke.
    bool used_ = false;      ///< The stroke has gone far enough to count.
    Vec2 cursorStartPos_;    ///< Dragged along, so that turning back takes effect at once.
    Vec2 previousStartPos_;
    Vec2 startPosMenu_;
};

}  // namespace quillon
