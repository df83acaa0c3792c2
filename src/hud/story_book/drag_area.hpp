#pragma once

#include "engine/ui/pointer.hpp"
#include "foundation/core.hpp"

namespace quillon {

class KXStoryBook;

/// Turns the story book's leaf with a dragging finger, and lets it fall the way it last moved.
class KXStoryBookGestureArea : public engine::Component, public engine::ui::DragListener {
public:
    static constexpr int IDLE_ID = -10000;

    float fullPageDrag = 0.4f;  ///< The fraction of the screen's width that turns a whole leaf.
    Ref<KXStoryBook> book;

    void whenDragBegan(engine::ui::PointerEvent& pointer) override;
    void whenDragged(engine::ui::PointerEvent& pointer) override;
    void whenDragEnded(engine::ui::PointerEvent& pointer) override;

    /// For debugging.
    static void log(std::string_view eventName, const engine::ui::PointerEvent& pointer);

    static void describe(engine::TypeBuilder<KXStoryBookGestureArea>& type);

private:
    int eventId_ = IDLE_ID;  ///< The pointer that holds the leaf.
    float lastDirection_ = 0.0f;
};

}  // namespace quillon
