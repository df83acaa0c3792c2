#pragma once

#include "engine/ui/layout.hpp"
#include "engine/ui/pointer.hpp"

namespace engine::ui {

/// Moves tall content up and down inside its parent box, which should have a Mask.
class ScrollView : public Component, public DragListener, public WheelListener, public Arranger {
public:
    Ref<Box> content;
    Ref<Scrollbar> scrollbar;  ///< Optional; the two follow each other.

    /// 1 at the top, 0 at the bottom.
    float scroll() const;
    void setScroll(float value);
    /// Moves the content up by so many canvas units, as a drag does.
    void scrollBy(float distance);
    /// Brings a box inside the content into the middle of the view, or as near as it goes.
    void centerOn(const Box& inside);

    void whenDragBegan(PointerEvent& pointer) override;
    void whenDragged(PointerEvent& pointer) override;
    void whenWheelTurned(Vec2 notches) override;
    void arrange() override;
    static void describe(TypeBuilder<ScrollView>& type);

private:
    float hiddenHeight() const;

    float scroll_ = 1.0f;
    Vec2 lastPoint_;
};

}  // namespace engine::ui
