#pragma once

#include "animation/sprites/sprite_sheet.hpp"

namespace quillon {

/// A component that shows one frame of a sheet.
class FrameDisplayer : public engine::Component {
public:
    Ref<Norvak::SpriteSheet> sheet;
    std::shared_ptr<Frame> frame;
    Vec2 anchor;  ///< Shifts the picture against this direction, in fractions of its size.

    Ref<engine::Transform> Tr() const { return transform(); }
    /// The colour as it is shown.
    virtual Color RealColor() const = 0;
    virtual void setRealColor(Color color) = 0;

    static Rect calculateBounds(const Frame& frame, Vec2 anchor);
    Rect LocalBounds() const { return calculateBounds(shownFrame(), anchor); }

protected:
    /// Throws when there is none yet.
    Frame& shownFrame() const;
};

}  // namespace quillon
