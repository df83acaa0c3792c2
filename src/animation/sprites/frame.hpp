#pragma once

#include "foundation/core.hpp"

namespace quillon {

namespace Norvak {
class SpriteSheet;
}
struct SpriteAttribute;

inline constexpr float texelsPerUnit = 100.0f;
inline constexpr float unitsPerTexel = 0.01f;

/// One picture of a sprite sheet, in texels. Authored as "/Path/sheet#name", or field by field.
struct Frame {
    Vec2 topLeft;  ///< In the atlas, y down.
    Vec2 bottomRight;
    Vec2 anchor;  ///< The picture's centre as seen from the drawing's origin, y up.
    Vec2 originalSize;

    /// A copy, or all zeros for none.
    static Frame copyOf(const Frame* frame) { return frame ? *frame : Frame(); }
    static Frame from(const SpriteAttribute& attribute);

    /// In world units.
    Vec2 size() const { return (bottomRight - topLeft) * unitsPerTexel; }
    /// The size in texels, negated.
    Vec2 uvSize() const { return topLeft - bottomRight; }
    Rect boundsRelativeToRealCenter() const;
    void shrinkBy(float texels);
    Ref<engine::Sprite> generateOrvexSprite(const Norvak::SpriteSheet& sheet) const;

    /// Only the corners count.
    bool operator==(const Frame& other) const;

    void readFrom(const engine::Node& node, engine::Reader& reader);
    static void describe(engine::TypeBuilder<Frame>& type);
};

/// What is needed of a frame to draw it.
struct SFrame {
    Vec2 topLeft;
    Vec2 bottomRight;
    Vec2 anchor;

    SFrame() = default;
    explicit SFrame(const Frame& frame)
        : topLeft(frame.topLeft), bottomRight(frame.bottomRight), anchor(frame.anchor) {}
};

}  // namespace quillon
