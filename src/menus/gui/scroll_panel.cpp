/*
 * Moves a panel's content by drag, by fling and by a pull back into range. Pointer events shift
 * the scroll position and leave a speed behind; while the panel is not pressed, each frame carries
 * that speed on. All movement passes through setScrollPos(), which also places the content and
 * updates the pull. The range checks work on positions running down from 0, so y is flipped on the
 * way in and out.
 */
#include "menus/gui/scroll_panel.hpp"

namespace quillon {

namespace {

constexpr float frictionPerFrame = 0.92f;
constexpr float pullBackPerUnit = 20.0f;
constexpr float keptSpeedShare = 0.8f;

/// Turns a scroll position into one whose range runs down from 0 on both axes, and back.
constexpr Vec2 axisSign{1.0f, -1.0f};

int axisOf(ScrollPanel::Type type) {
    // None and Both name no single axis, so they cannot select a component of contentSize.
    if (type != ScrollPanel::Type::Horizontal && type != ScrollPanel::Type::Vertical) {
        throw std::invalid_argument(
            "argument can only be Horizontal or Vertical (ScrollPanel.Type)");
    }
    return type == ScrollPanel::Type::Horizontal ? 0 : 1;
}

}  // namespace

void ScrollPanel::whenCreated() {
    GUIPanel::whenCreated();
    items = engine::createObject("items", &transform())->transform();
    type = Type::Horizontal;
    setButtonEnabled(true);
}

bool ScrollPanel::scrolls(int axis) const {
    // The type's value serves as a bit mask, bit 0 for x and bit 1 for y: Vertical is 2, and 2 >>
    // 1 & 1 is 1. The order of the enumerators must stay as it is.
    return (static_cast<int>(type) >> axis & 1) != 0;
}

float ScrollPanel::acc() const {
    return std::min(Size().x, Size().y) * pullBackPerUnit;
}

bool ScrollPanel::outOfBounds(float size, float content, float position, float& required) {
    // A view of 4 over content of 10 allows -6 to 0: a position of 1 needs -1, and -8 needs 2.
    // Content shorter than the view leaves 0 as the one valid position.
    required = engine::clamp(position, size - std::max(content, size), 0.0f) - position;
    return required != 0.0f;
}

float ScrollPanel::calculateAcc(float size, float content, float position) const {
    float required = 0.0f;
    return outOfBounds(size, content, position, required) ? engine::sign(required) * acc() : 0.0f;
}

std::optional<float> ScrollPanel::wayBack(int axis) const {
    float required = 0.0f;
    if (!outOfBounds(Size()[axis], contentSize[axis], scrollPos_[axis] * axisSign[axis],
                     required)) {
        return std::nullopt;
    }
    return required * axisSign[axis];
}

// An axis that does not scroll is pinned to 0. Outside the range the pull is added to the speed,
// not to the position, so it takes effect in later steps. While the panel is pressed the speed is
// cleared instead.
void ScrollPanel::setScrollPos(Vec2 position) {
    for (int axis = 0; axis < 2; ++axis) {
        scrollPos_[axis] = scrolls(axis) ? position[axis] : 0.0f;
        if (!scrolls(axis) || Pressed()) {
            scrollSpeed[axis] = 0.0f;
        } else {
            scrollSpeed[axis] +=
                engine::time::delta() * axisSign[axis] *
                calculateAcc(Size()[axis], contentSize[axis], scrollPos_[axis] * axisSign[axis]);
        }
    }
    // Positions count from the panel's centre, so half the size is taken off to start at the upper
    // left corner: a size of (4, 2) at scroll 0 puts the content at (-2, 1).
    items->setLocalPosition(engine::toVec3(scrollPos_ - Size() * axisSign / 2.0f));
}

float ScrollPanel::getContentSize(Type axis) const {
    return contentSize[axisOf(axis)];
}

void ScrollPanel::setContentSize(Type axis, float length) {
    contentSize[axisOf(axis)] = length;
    setScrollPos(scrollPos_);
}

void ScrollPanel::setBounds(const Rect& area) {
    GUIPanel::setBounds(area);
    // Bounds can arrive before whenCreated() has made the content's transform. Afterwards a new
    // size moves the corner, so the position is applied again.
    if (items) {
        setScrollPos(scrollPos_);
    }
}

void ScrollPanel::eachFrame() {
    if (Pressed()) {
        return;
    }
    Vec2 step = scrollSpeed * engine::time::delta();
    for (int axis = 0; axis < 2; ++axis) {
        const std::optional<float> back = wayBack(axis);
        if (!back) {
            scrollSpeed[axis] *= frictionPerFrame;
        } else if ((step[axis] - *back) * *back > 0.0f) {
            step[axis] = *back;
            scrollSpeed[axis] = 0.0f;
        }
    }
    setScrollPos(scrollPos_ + step);
}

bool ScrollPanel::cursorDown(const ButtonEventArgs& args) {
    Vec3 offset;
    if (!intersectsRay(args.ray, offset)) {
        return false;
    }
    // Later moves are measured from this point on the panel's plane.
    touch_ = offset;
    state = NVButtonState::pressed;
    return true;
}

bool ScrollPanel::cursorMoved(const ButtonEventArgs& args) {
    cursorMove(args.ray);
    return GUIPanel::cursorMoved(args);
}

void ScrollPanel::cursorUp(const ButtonEventArgs& args) {
    GUIPanel::cursorUp(args);
    cursorMove(args.ray);
}

void ScrollPanel::cursorMove(const engine::Ray& ray) {
    Vec3 offset;
    // The result is ignored on purpose: the offset is filled in outside the panel too, so a drag
    // continues past its edge.
    intersectsRay(ray, offset);
    Vec2 delta = Vec2(offset) - std::exchange(touch_, offset);
    for (int axis = 0; axis < 2; ++axis) {
        // Judged for each axis by the position before this move. Beyond an end, a drag of 1 moves
        // the content by 0.4 at the default setting.
        delta[axis] *= wayBack(axis) ? offBoundsSpeed : 1.0f;
    }
    setScrollPos(scrollPos_ + delta);
    // A drag while the game stands still has no speed.
    if (const float seconds = engine::time::delta(); seconds > 0.0f) {
        scrollSpeed = scrollSpeed * keptSpeedShare + delta * (1.0f - keptSpeedShare) / seconds;
    }
}

void ScrollPanel::describe(engine::TypeBuilder<ScrollPanel>& type) {
    type.base<GUIPanel>()
        .field("contentSize", &ScrollPanel::contentSize)
        .field("offBoundsSpeed", &ScrollPanel::offBoundsSpeed);
}
ENGINE_REGISTER(ScrollPanel);

}  // namespace quillon
