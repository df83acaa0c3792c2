/*
 * Turns a pointer's place along a track into a value, and the value back into anchors for the
 * handle and the fill. Both ways work in fractions that start at 0 where the flow starts;
 * fractionUnder() and span() do the flipping for backward flows. A press sets grip_, drags
 * subtract it, and setValue() limits the result and tells the listeners.
 */
#include "engine/ui/slider.hpp"

namespace engine::ui {

namespace {

bool runsBackward(Flow flow) {
    return flow == Flow::RightToLeft || flow == Flow::TopToBottom;
}

}  // namespace

void Track::setValue(float value) {
    const float limited = clamp(value, range().x, range().y);
    // NaN is dropped, since it differs even from itself and would count as a change every time.
    // The value is stored before the event, so a listener that writes the same value back sets off
    // nothing more.
    if (!std::isnan(limited) && std::exchange(value_, limited) != limited) {
        onValueChanged(limited);
    }
}

float Track::fraction() const {
    return inverseLerp(range().x, range().y, value_);
}

float Track::handleCenter() const {
    // Keeps the whole handle on the track: with a length of 0.2, the centre runs from 0.1 to 0.9.
    return lerp(handleLength() / 2.0f, 1.0f - handleLength() / 2.0f, fraction());
}

float Track::fractionUnder(const PointerEvent& pointer) const {
    const Box& track = handle && handle->parentBox() ? *handle->parentBox() : box();
    const int axis = isHorizontal() ? 0 : 1;
    const float along = (track.screenToLocal(pointer.position)[axis] - track.rect().min()[axis]) /
                        track.rect().size()[axis];
    return runsBackward(flow) ? 1.0f - along : along;
}

void Track::whenPointerDown(PointerEvent& pointer) {
    Selectable::whenPointerDown(pointer);
    const bool onHandle =
        handle && handle->rect().contains(handle->screenToLocal(pointer.position));
    // A handle with its centre at 0.5, taken at 0.55, keeps a grip of 0.05 and does not jump.
    // Beside the handle the grip has to be 0 before whenDragged() brings the centre to the
    // pointer.
    grip_ = onHandle ? fractionUnder(pointer) - handleCenter() : 0.0f;
    if (!onHandle) {
        whenDragged(pointer);
    }
}

void Track::whenDragPrepared(PointerEvent& pointer) {
    pointer.useDragThreshold = false;
}

void Track::whenDragged(PointerEvent& pointer) {
    const float half = handleLength() / 2.0f;
    // The reverse of handleCenter(). With a half of 0.1, a pointer at 0.7 and no grip, (0.7 - 0.1)
    // / 0.8 = 0.75, which is 30 in a range from 0 to 40. A handle as long as the track has no way
    // to go, and is left alone.
    if (pointer.isPrimary() && isUsable() && half < 0.5f) {
        setValue(lerp(range().x, range().y,
                      inverseLerp(half, 1.0f - half, fractionUnder(pointer) - grip_)));
    }
}

void Track::span(Box& part, float from, float to) const {
    const int axis = isHorizontal() ? 0 : 1;
    Vec2 lower = part.anchorMin();
    Vec2 upper = part.anchorMax();
    // Running backward, 0 to 0.3 becomes 0.7 to 1. The ends trade places so that the lower anchor
    // stays the lower one.
    lower[axis] = runsBackward(flow) ? 1.0f - to : from;
    upper[axis] = runsBackward(flow) ? 1.0f - from : to;
    part.setAnchorMin(lower);
    part.setAnchorMax(upper);
}

void Track::arrange() {
    if (handle) {
        span(*handle, handleCenter() - handleLength() / 2.0f,
             handleCenter() + handleLength() / 2.0f);
    }
}

void Track::describe(TypeBuilder<Track>& type) {
    type.base<Selectable>()
        .field("value", &Track::value_)
        .field("onValueChanged", &Track::onValueChanged)
        .field("flow", &Track::flow)
        .field("handle", &Track::handle)
        .method("setValue", &Track::setValue);
}

void Slider::arrange() {
    Track::arrange();
    if (fill) {
        span(*fill, 0.0f, fraction());
    }
}

void Slider::describe(TypeBuilder<Slider>& type) {
    type.base<Track>()
        .field("minValue", &Slider::minValue)
        .field("maxValue", &Slider::maxValue)
        .field("fill", &Slider::fill);
}
ENGINE_REGISTER(Slider);

void Scrollbar::describe(TypeBuilder<Scrollbar>& type) {
    type.base<Track>().field("handleSize", &Scrollbar::handleSize);
}
ENGINE_REGISTER(Scrollbar);

}  // namespace engine::ui
