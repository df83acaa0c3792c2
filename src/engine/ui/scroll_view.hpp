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

    void whenDragBegan(PointerEvent& pointer) override;
    void whenDragged(PointerEvent& pointer) override;
    void whenWheelTurned(Vec2 notches) override;
    void arrange() override;
    static void describe(TypeBuilder<ScrollView>& type);

private:
    float hiddenHeight() const;
    void moveBy(float distance);

    float scroll_ = 1.0f;
    Vec2 lastPoint_;
};

}  // namespace engine::ui
