#pragma once

#include "engine/core.hpp"

namespace engine::ui {

/// A place in a rectangle. Those named "Fill" stretch along one edge, one axis or both.
// clang-format off
enum class Anchor {
    Center, Left, Right, Top, Bottom, TopLeft, TopRight, BottomLeft, BottomRight,
    Fill, FillWidth, FillHeight, FillTop, FillBottom, FillLeft, FillRight,
};
// clang-format on

/// The fractions of a rectangle that an anchor covers; a point, unless it stretches.
Rect fractionsOf(Anchor anchor);

/// A rectangle held by anchors in its parent's box, in canvas units with y up.
///
/// It moves its object's transform when the anchors move, and takes over whatever else is written
/// to the transform. In a template the object's `position` is the anchored position.
class Box : public Component {
public:
    /// The object's box, which is added if there is none.
    static Box& of(SceneObject& object);

    /// Fractions of the parent's box. Apart, they stretch this one.
    Vec2 anchorMin() const { return anchorMin_; }
    Vec2 anchorMax() const { return anchorMax_; }
    void setAnchorMin(Vec2 fractions);
    void setAnchorMax(Vec2 fractions);
    /// Both at once, by name. Anchors that have no name read as Center.
    Anchor anchor() const;
    void setAnchor(Anchor anchor);

    /// Where the transform sits, in fractions of this box.
    Vec2 pivot() const { return pivot_; }
    void setPivot(Vec2 fractions);

    /// Of the pivot, from the anchors.
    Vec2 position() const;
    void setPosition(Vec2 position);

    /// Beyond what the anchors span: the whole size when they are together.
    Vec2 size() const { return size_; }
    void setSize(Vec2 size);

    /// Of the lower left corner from the lower anchor, and the upper right one from the upper.
    Vec2 offsetMin() const;
    Vec2 offsetMax() const;
    void setOffsetMin(Vec2 offset);
    void setOffsetMax(Vec2 offset);

    /// In the object's own space.
    Rect rect() const;
    Ref<Box> parentBox() const;
    /// Where a pixel, seen through the canvas's camera, lies in the object's own space.
    Vec2 screenToLocal(Vec2 pixel) const;
    Vec2 localToScreen(Vec2 point) const;

    static void describe(TypeBuilder<Box>& type);

private:
    void whenCreated() override;
    void whenReparented() override;

    void change(Vec2& field, Vec2 value);
    void settle(const Rect& parent, bool wholeTree);
    Rect parentRect() const;
    Rect rectIn(const Rect& parent) const;

    Vec2 anchorMin_{0.5f};
    Vec2 anchorMax_{0.5f};
    Vec2 pivot_{0.5f};
    Vec2 size_;
    Vec2 origin_;  ///< Where anchored position zero lies in the parent's space.
    Rect rect_;
    bool settled_ = false;
};

}  // namespace engine::ui
