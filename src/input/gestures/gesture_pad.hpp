#pragma once

#include <memory>

#include "engine/ui/pointer.hpp"
#include "input/gestures/gesture_calculator.hpp"
#include "input/gestures/gesture_feedback.hpp"

namespace quillon {

class UIDotDrawer;

/// The part of the screen on which a flick jumps and a tap attacks. It follows one finger.
class KXGesturePad : public engine::Component,
                     public engine::ui::PressListener,
                     public engine::ui::DragListener {
public:
    static constexpr float treshold = 10.0f;  ///< In the pad's own units.

    std::shared_ptr<KXGestureCalculator> gestureCalculator;
    Ref<UIDotDrawer> dotDrawer;       ///< Optional.
    Ref<KXGestureFeedback> feedback;  ///< Optional.

    /// Where the finger was last.
    void showEvent(GestureEvent event, Vec2 dir);
    void showEvent(GestureEvent event, Vec2 pos, Vec2 dir);

    void whenPointerDown(engine::ui::PointerEvent& pointer) override;
    void whenPointerUp(engine::ui::PointerEvent& pointer) override;
    void whenDragPrepared(engine::ui::PointerEvent& pointer) override {
        pointer.useDragThreshold = false;
    }

    static void describe(engine::TypeBuilder<KXGesturePad>& type);

private:
    void eachFrame() override;
    void whenDisabled() override { eventData_ = nullptr; }

    Vec2 fingerPosition() const;

    Ref<engine::ui::PointerEvent> eventData_;  ///< The press being followed.
};

}  // namespace quillon
