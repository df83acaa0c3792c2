/*
 * Lays out boxes against their parents' rectangles and keeps the transforms in step. A changed
 * anchor, pivot or size goes through `change` to `settle`, which works out the new origin and
 * rectangle and hands the rectangle on to the child boxes. The anchored position is not stored: it
 * is the transform's local position less `origin_`. A box that has not been settled yet just
 * stores what it is given, and works out its rectangle when asked.
 */
#include "engine/ui/box.hpp"

#include <algorithm>
#include "engine/render/camera.hpp"
#include "engine/scene/notify.hpp"
#include "engine/ui/canvas.hpp"

namespace engine::ui {

namespace {

/// In the order of Anchor.
constexpr Rect anchorFractions[] = {
    {0.5f, 0.5f, 0, 0}, {0, 0.5f, 0, 0}, {1, 0.5f, 0, 0}, {0.5f, 1, 0, 0},
    {0.5f, 0, 0, 0},    {0, 1, 0, 0},    {1, 1, 0, 0},    {0, 0, 0, 0},
    {1, 0, 0, 0},       {0, 0, 1, 1},    {0, 0.5f, 1, 0}, {0.5f, 0, 0, 1},
    {0, 1, 1, 0},       {0, 0, 1, 0},    {0, 0, 0, 1},    {1, 0, 0, 1},
};

Ref<Camera> cameraOf(const Box& box) {
    const Ref<Canvas> canvas = box.componentInParents<Canvas>();
    return canvas ? canvas->camera() : Camera::main();
}

}  // namespace

// An entry holds the lower corner and the span: FillTop, {0, 1, 1, 0}, runs from (0, 1) to (1, 1).
// The remainder keeps a value beyond the 16 entries inside the table, so 17 reads as Left.
Rect fractionsOf(Anchor anchor) {
    return anchorFractions[static_cast<std::size_t>(anchor) % std::size(anchorFractions)];
}

Box& Box::of(SceneObject& object) {
    const Ref<Box> present = object.component<Box>();
    return present ? *present : *object.addComponent<Box>();
}

void Box::setAnchorMin(Vec2 fractions) {
    change(anchorMin_, fractions);
}

void Box::setAnchorMax(Vec2 fractions) {
    change(anchorMax_, fractions);
}

// The comparison is exact, so anchors slightly off a named place read as Center too.
Anchor Box::anchor() const {
    const auto* found =
        std::ranges::find(anchorFractions, Rect::fromCorners(anchorMin_, anchorMax_));
    return found == std::end(anchorFractions) ? Anchor::Center
                                              : static_cast<Anchor>(found - anchorFractions);
}

void Box::setAnchor(Anchor anchor) {
    setAnchorMin(fractionsOf(anchor).min());
    setAnchorMax(fractionsOf(anchor).max());
}

void Box::setPivot(Vec2 fractions) {
    change(pivot_, fractions);
}

Vec2 Box::position() const {
    return Vec2(transform().localPosition()) - origin_;
}

void Box::setPosition(Vec2 position) {
    // Skipping an equal write leaves the transform untouched when nothing moves.
    if (Vec2(transform().localPosition()) != origin_ + position) {
        transform().setLocalPosition2D(origin_ + position);
    }
}

void Box::setSize(Vec2 size) {
    change(size_, size);
}

Vec2 Box::offsetMin() const {
    return position() - size_ * pivot_;
}

Vec2 Box::offsetMax() const {
    return offsetMin() + size_;
}

// The upper corner stays put. With size 10, pivot 0.5 and position 0, the offsets are -5 and 5; a
// lower offset of -15 gives size 20 and position -5, which leaves the upper one at 5.
void Box::setOffsetMin(Vec2 offset) {
    setSize(offsetMax() - offset);
    setPosition(offset + size_ * pivot_);
}

void Box::setOffsetMax(Vec2 offset) {
    // Read first, since a new size spreads around the pivot and would move the lower corner.
    const Vec2 lower = offsetMin();
    setSize(offset - lower);
    setPosition(lower + size_ * pivot_);
}

Rect Box::rect() const {
    return settled_ ? rect_ : rectIn(parentRect());
}

// Looks one step up only. Under an object without a box, the anchors work on an empty rectangle.
Ref<Box> Box::parentBox() const {
    const Ref<Transform> parent = transform().parent();
    return parent ? parent->component<Box>() : nullptr;
}

Vec2 Box::screenToLocal(Vec2 pixel) const {
    const Ref<Camera> camera = cameraOf(*this);
    if (!camera) {
        return transform().inverseTransformPoint(toVec3(pixel));
    }
    const Ray ray = camera->screenPointToRay(pixel);
    const Vec3 normal = transform().forward();
    // How far along the ray the box's plane lies: a plane 5 ahead, met head on, gives 5.
    const float distance =
        glm::dot(transform().position() - ray.origin, normal) / glm::dot(ray.direction, normal);
    return transform().inverseTransformPoint(ray.at(distance));
}

Vec2 Box::localToScreen(Vec2 point) const {
    const Ref<Camera> camera = cameraOf(*this);
    const Vec3 world = transform().transformPoint(toVec3(point));
    return camera ? camera->worldToScreen(world) : world;
}

void Box::whenCreated() {
    // A parent created earlier has already settled the whole tree below it.
    if (!settled_) {
        settle(parentRect(), true);
    }
}

void Box::whenReparented() {
    settle(parentRect(), false);
}

void Box::change(Vec2& field, Vec2 value) {
    if (std::exchange(field, value) != value && settled_) {
        settle(parentRect(), false);
    }
}

void Box::settle(const Rect& parent, bool wholeTree) {
    // Must be read before `origin_` changes, as `position` subtracts it.
    const Vec2 anchored = position();
    // In a parent from -50 to 50, Left puts the origin at x = -50, so an anchored x of 10 becomes
    // a local x of -40.
    const Vec2 origin =
        parent.min() + parent.size() * (anchorMin_ + (anchorMax_ - anchorMin_) * pivot_);
    if (std::exchange(origin_, origin) != origin) {
        setPosition(anchored);
    }
    const Rect before = std::exchange(rect_, rectIn(parent));
    const bool wasSettled = std::exchange(settled_, true);
    // Children depend on this rectangle alone, so the walk can end where it stays the same.
    if (rect_ == before && wasSettled && !wholeTree) {
        return;
    }
    for (int i = 0; i < transform().childCount(); ++i) {
        if (const Ref<Box> child = transform().child(i).component<Box>()) {
            child->settle(rect_, wholeTree);
        }
    }
    // A new pivot shifts the rectangle without resizing it, and raises no notice.
    if (rect_.size() != before.size()) {
        Notify::resized(object());
    }
}

Rect Box::parentRect() const {
    const Ref<Box> parent = parentBox();
    return parent ? parent->rect() : Rect();
}

// The pivot is the zero point. In a parent 100 wide, anchors 0 and 1 with a size of -20 give a
// width of 80, from -40 to 40 at pivot 0.5.
Rect Box::rectIn(const Rect& parent) const {
    const Vec2 size = parent.size() * (anchorMax_ - anchorMin_) + size_;
    return {-size.x * pivot_.x, -size.y * pivot_.y, size.x, size.y};
}

void Box::describe(TypeBuilder<Box>& type) {
    type.property("anchor", &Box::anchor, &Box::setAnchor)
        .property("anchorMin", &Box::anchorMin, &Box::setAnchorMin)
        .property("anchorMax", &Box::anchorMax, &Box::setAnchorMax)
        .property("pivot", &Box::pivot, &Box::setPivot)
        .property("size", &Box::size, &Box::setSize)
        .property("position", &Box::position, &Box::setPosition);
}
ENGINE_REGISTER(Box);

}  // namespace engine::ui
