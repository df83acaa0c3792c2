#pragma once

#include "engine/ui/layout.hpp"
#include "engine/ui/selectable.hpp"

namespace engine::ui {

/// The way in which a value rises.
enum class Flow { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

/// A value that is set by dragging a handle along the handle's parent box.
class Track : public Selectable, public DragListener, public Arranger {
public:
    AuthoredEvent<float> onValueChanged;  ///< Also for writes from code, if they change it.
    Flow flow = Flow::LeftToRight;
    Ref<Box> handle;

    float value() const { return value_; }
    /// Clamped to the range.
    void setValue(float value);
    bool isHorizontal() const { return flow == Flow::LeftToRight || flow == Flow::RightToLeft; }

    void whenPointerDown(PointerEvent& pointer) override;
    void whenDragPrepared(PointerEvent& pointer) override;
    void whenDragged(PointerEvent& pointer) override;
    void arrange() override;
    static void describe(TypeBuilder<Track>& type);

protected:
    float fraction() const;
    /// Anchors `part` between two fractions of the way along.
    void span(Box& part, float from, float to) const;

private:
    virtual Vec2 range() const { return {0.0f, 1.0f}; }
    /// As a fraction of the track.
    virtual float handleLength() const { return 0.0f; }

    float fractionUnder(const PointerEvent& pointer) const;
    float handleCenter() const;

    float value_ = 0.0f;
    float grip_ = 0.0f;  ///< How far from its centre the handle was taken.
};

/// Picks a number in a range.
class Slider : public Track {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    Ref<Box> fill;  ///< Stretched from the start to the handle.

    void arrange() override;
    static void describe(TypeBuilder<Slider>& type);

private:
    Vec2 range() const override { return {minValue, maxValue}; }
};

/// A track from 0 to 1 whose handle shows how much is in view.
class Scrollbar : public Track {
public:
    float handleSize = 0.2f;

    static void describe(TypeBuilder<Scrollbar>& type);

private:
    float handleLength() const override { return clamp01(handleSize); }
};

}  // namespace engine::ui
