/*
 * Places a frame around the local origin in world units, and guards access to a frame not yet set.
 */
#include "animation/sprites/frame_displayer.hpp"

namespace quillon {

Rect FrameDisplayer::calculateBounds(const Frame& frame, Vec2 anchor) {
    const float width = (frame.bottomRight.x - frame.topLeft.x) * unitsPerTexel;
    const float height = (frame.bottomRight.y - frame.topLeft.y) * unitsPerTexel;
    // With anchor.x at 0.5 the picture's right edge, not its centre, lies at frame.anchor.x.
    return {frame.anchor.x * unitsPerTexel - (anchor.x + 0.5f) * width,
            frame.anchor.y * unitsPerTexel - (anchor.y + 0.5f) * height, width, height};
}

Frame& FrameDisplayer::shownFrame() const {
    if (!frame) {
        throw std::logic_error("the sprite has no frame until it is given a sheet");
    }
    return *frame;
}

}  // namespace quillon
