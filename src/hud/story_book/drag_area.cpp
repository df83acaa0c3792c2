/*
 * Turns horizontal drags into calls to the story book: one to start the turn, one per movement for
 * its progress and one to end it. The pointer whose drag the book accepted holds the leaf until it
 * lets go, and other pointers are ignored meanwhile.
 */
#include "hud/story_book/drag_area.hpp"

#include "engine/render/screen.hpp"
#include "hud/story_book/story_book.hpp"

namespace quillon {

void KXStoryBookGestureArea::whenDragBegan(engine::ui::PointerEvent& pointer) {
    // The book is asked only when no pointer holds the leaf; if it refuses, the area stays idle.
    if (eventId_ == IDLE_ID && book->startTurnPage(pointer.delta.x < 0.0f)) {
        eventId_ = pointer.pointerId;
    }
}

void KXStoryBookGestureArea::whenDragged(engine::ui::PointerEvent& pointer) {
    if (pointer.pointerId == eventId_) {
        const float fullTurn = fullPageDrag * static_cast<float>(engine::screen::width());
        // Positive for a drag to the left: on a screen 1000 wide with the default 0.4, moving 100
        // left gives 100 / 400 = 0.25.
        book->setPageProgress((pointer.pressPosition.x - pointer.position.x) / fullTurn);
        lastDirection_ = -pointer.delta.x;
    }
}

void KXStoryBookGestureArea::whenDragEnded(engine::ui::PointerEvent& pointer) {
    if (pointer.pointerId == eventId_) {
        book->endTurnPage(lastDirection_ > 0.0f);
        eventId_ = IDLE_ID;
    }
}

void KXStoryBookGestureArea::log(std::string_view eventName,
                                 const engine::ui::PointerEvent& pointer) {
    engine::log::info("{}: {} -- ({}, {}) -- pointer {}, moved by ({}, {})", engine::time::now(),
                      eventName, pointer.position.x, pointer.position.y, pointer.pointerId,
                      pointer.delta.x, pointer.delta.y);
}

void KXStoryBookGestureArea::describe(engine::TypeBuilder<KXStoryBookGestureArea>& type) {
    type.field("fullPageDrag", &KXStoryBookGestureArea::fullPageDrag)
        .field("book", &KXStoryBookGestureArea::book);
}
ENGINE_REGISTER(KXStoryBookGestureArea);

}  // namespace quillon
