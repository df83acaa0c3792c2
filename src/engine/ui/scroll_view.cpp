/*
 * Holds one number, the scroll, and turns it into a place for the content whenever arrange() runs.
 * Drags, the wheel and centerOn() all go through scrollBy(), which makes a distance into a share
 * of the hidden height. With a scrollbar, the bar's value is the one that counts, so moving its
 * handle scrolls the content without any callback.
 */
#include "engine/ui/scroll_view.hpp"

#include "engine/ui/slider.hpp"

namespace engine::ui {

namespace {

constexpr float wheelStep = 48.0f;  ///< Canvas units to the notch.
constexpr float smallestHandle = 0.12f;

}  // namespace

float ScrollView::scroll() const {
    return scrollbar ? scrollbar->value() : scroll_;
}

void ScrollView::setScroll(float value) {
    scroll_ = clamp01(value);
    if (scrollbar) {
        scrollbar->setValue(scroll_);
    }
}

float ScrollView::hiddenHeight() const {
    return std::max(0.0f, content->rect().height - content->parentBox()->rect().height);
}

void ScrollView::scrollBy(float distance) {
    if (hiddenHeight() > 0.0f) {
        // Of 300 hidden units, a move of 30 up takes 0.1 off the scroll.
        setScroll(scroll() - distance / hiddenHeight());
    }
}

void ScrollView::centerOn(const Box& inside) {
    const Box& view = *content->parentBox();
    const Vec2 middle = view.screenToLocal(inside.localToScreen(inside.rect().center()));
    scrollBy(view.rect().center().y - middle.y);
}

void ScrollView::whenDragBegan(PointerEvent& pointer) {
    // Kept in the parent's space, because the content's own space moves with it. Starting from the
    // press lets the first drag make up the way covered before it began.
    lastPoint_ = content->parentBox()->screenToLocal(pointer.pressPosition);
}

void ScrollView::whenDragged(PointerEvent& pointer) {
    const Vec2 point = content->parentBox()->screenToLocal(pointer.position);
    scrollBy(point.y - std::exchange(lastPoint_, point).y);
}

void ScrollView::whenWheelTurned(Vec2 notches) {
    scrollBy(-notches.y * wheelStep);
}

void ScrollView::arrange() {
    content->setAnchorMin({content->anchorMin().x, 1.0f});
    content->setAnchorMax({content->anchorMax().x, 1.0f});
    const float height = content->rect().height;
    // With 400 of content in a view of 100 and a scroll of 0.5, the content's top edge goes 150
    // above the view's. With a pivot of 0.5, the position is then 150 - 200 = -50.
    const float top = hiddenHeight() * (1.0f - scroll());
    content->setPosition({content->position().x, top - height * (1.0f - content->pivot().y)});
    if (scrollbar && height > 0.0f) {
        scrollbar->handleSize = std::max(smallestHandle, 1.0f - hiddenHeight() / height);
    }
}

void ScrollView::describe(TypeBuilder<ScrollView>& type) {
    type.field("content", &ScrollView::content).field("scrollbar", &ScrollView::scrollbar);
}
ENGINE_REGISTER(ScrollView);

}  // namespace engine::ui
