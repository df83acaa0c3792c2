/*
 * Places and sizes elements relative to the plane of a layer, so that they keep their place when
 * the view changes shape. A layout watches the camera's aspect and asks its items to refresh. Each
 * item computes its size from the plane first, then its position, which may count in own sizes,
 * and hands both to a target: a layout behaviour on its object, or else its bare transform. Saving
 * runs the same sums backwards, so both directions must be changed together.
 */
#include "menus/gui/scale_layout.hpp"

#include <algorithm>
#include "engine/render/camera.hpp"
#include "menus/gui/layer.hpp"

namespace quillon {

namespace {

constexpr float aspectTolerance = 0.0001f;
constexpr float defaultDepth = 5.0f;

/// For x and for y: the edge at the origin, and the one opposite.
constexpr LayoutAnchor nearEdges[] = {LayoutAnchor::Left, LayoutAnchor::Down};
constexpr LayoutAnchor farEdges[] = {LayoutAnchor::Right, LayoutAnchor::Up};

}  // namespace

float ScaleLayout::Z() const {
    return layer->Z();
}

void ScaleLayout::setZ(float depth) {
    layer->setZ(depth);
    // The items take their sizes from the layer's plane, so they are laid out after the layer has
    // its new depth.
    layout();
}

void ScaleLayout::layout() {
    for (const Ref<ScaleLayoutItem>& item : items) {
        // Entries may be null, and those are skipped.
        if (item) {
            item->refreshTransform();
        }
    }
}

Vec2 ScaleLayout::size() const {
    // Without a layer the plane counts as 1 by 1, so plane fractions come out unchanged.
    return layer ? layer->size : Vec2(1.0f);
}

void ScaleLayout::addItem(ScaleLayoutItem& item) {
    // Compares by object, so adding an item twice keeps one entry and it is refreshed once per
    // layout.
    if (std::ranges::count(items, &item, &Ref<ScaleLayoutItem>::get) == 0) {
        items.emplace_back(item);
    }
}

void ScaleLayout::refreshItems() {
    items.clear();
    // Looks at direct children alone. The old list is dropped first, including items that sit
    // elsewhere in the scene.
    for (const engine::Transform* child : transform().children()) {
        if (const Ref<ScaleLayoutItem> item = child->component<ScaleLayoutItem>()) {
            items.push_back(item);
        }
    }
}

void ScaleLayout::ensureLayer() {
    if (!layer) {
        layer = addComponent<Layer>();
        layer->setZ(defaultDepth);
    }
}

void ScaleLayout::setZInTemplate(float depth) {
    // Writes the layer's field directly, without setZ() and without a new layout.
    layer->z = depth;
}

void ScaleLayout::eachFrame() {
    const float now = engine::Camera::main()->aspect();
    // aspect_ starts at 0, so the first frame counts as a change and lays everything out.
    if (std::abs(aspect_ - now) <= aspectTolerance) {
        return;
    }
    aspect_ = now;
    if (layer) {
        // The depth stays the same. It is set again so that the layer is brought up to date before
        // layout() reads its size.
        layer->setZ(layer->Z());
    }
    layout();
}

void ScaleLayout::describe(engine::TypeBuilder<ScaleLayout>& type) {
    type.field("layer", &ScaleLayout::layer).field("items", &ScaleLayout::items);
}
ENGINE_REGISTER(ScaleLayout);

LayoutItemData TransformLayoutItem::Data() const {
    return {tr_->localPosition(), tr_->localScale()};
}

void TransformLayoutItem::setData(const LayoutItemData& data) {
    tr_->setLocalPosition2D(data.Position);
    tr_->setLocalScale(engine::toVec3(data.Size, 1.0f));
}

bool ScaleLayoutItem::anchoredTo(LayoutAnchor edge) const {
    // Anchors are bit flags and may be combined: Up with Left is 5, and 5 & 4 is not zero, so the
    // item is anchored to Left.
    return (static_cast<int>(layoutAnchor) & static_cast<int>(edge)) != 0;
}

// With Horizontal or Vertical one dimension serves both axes, so an item keeps its proportions
// when the aspect changes. Both lets it stretch with the plane.
Vec2 ScaleLayoutItem::scaleBasis(Vec2 plane) const {
    switch (scaleAnchot) {
        case ScaleAnchor::Horizontal:
            return Vec2(plane.x);
        case ScaleAnchor::Vertical:
            return Vec2(plane.y);
        case ScaleAnchor::Both:
            return plane;
    }
    return {};
}

ILayoutItem& ScaleLayoutItem::target() {
    if (!layoutItem_) {
        refreshLayoutItem();
    }
    return *layoutItem_;
}

void ScaleLayoutItem::refreshLayoutItem() {
    layoutItem_ = component<ALayoutBehaviour>();
    if (!layoutItem_) {
        // The item owns this stand-alone target, and layoutItem_ merely refers to it. A layout
        // behaviour on the object takes precedence.
        ownItem_ = std::make_unique<TransformLayoutItem>(transform());
        layoutItem_ = ownItem_.get();
    }
}

// On a plane of 10 by 6 with Horizontal and a scale of (0.2, 0.1), the size is (2, 1). Anchored to
// Left and Up with an offset of (0.5, 0.5), the position becomes 0.5 * 2 = 1 and 6 - 0.5 * 1 =
// 5.5. Without a parent nothing moves.
void ScaleLayoutItem::refreshTransform() {
    if (!parent) {
        return;
    }
    const Vec2 plane = parent->size();
    const Vec2 size = scaleBasis(plane) * scale;
    Vec2 position;
    for (int axis = 0; axis < 2; ++axis) {
        position[axis] = calculatePos(anchoredTo(nearEdges[axis]), anchoredTo(farEdges[axis]),
                                      plane[axis], positionOffset[axis], size[axis]);
    }
    const Vec2 unit = scaledOverScreen ? plane : Vec2(1.0f);
    target().setData({position / unit, size / unit});
}

void ScaleLayoutItem::saveTransform() {
    if (!parent) {
        return;
    }
    const Vec2 plane = parent->size();
    const LayoutItemData data = target().Data();
    // The target decides whether its numbers are fractions of the plane. This must be taken over
    // before unit is chosen, or position and size would be read in the wrong unit.
    scaledOverScreen = data.scaledOverScreen;
    const Vec2 unit = scaledOverScreen ? plane : Vec2(1.0f);
    const Vec2 size = data.Size * unit;
    scale = size / scaleBasis(plane);
    for (int axis = 0; axis < 2; ++axis) {
        positionOffset[axis] =
            calculateUnitPos(anchoredTo(nearEdges[axis]), anchoredTo(farEdges[axis]), plane[axis],
                             data.Position[axis] * unit[axis], size[axis]);
    }
}

bool ScaleLayoutItem::refreshParent() {
    const Ref<engine::Transform> above = transform().parent();
    if (!above) {
        return false;
    }
    // Already attached to the layout directly above, so there is nothing to look up or add.
    if (parent && &parent->transform() == above) {
        return true;
    }
    // A direct parent without a ScaleLayout clears the reference, and the result is then false.
    parent = above->component<ScaleLayout>();
    if (parent) {
        parent->addItem(*this);
    }
    return parent;
}

// The near edge wins when both are set. With neither, the position is a fraction of the plane and
// the item's own size plays no part.
float ScaleLayoutItem::calculatePos(bool near, bool far, float total, float unitPos, float scale) {
    if (near) {
        return unitPos * scale;
    }
    return far ? total - unitPos * scale : total * unitPos;
}

// Undoes calculatePos with the same order of cases: for a far edge, a total of 10, a position of 9
// and a scale of 2 give 0.5, and 10 - 0.5 * 2 is 9 again.
float ScaleLayoutItem::calculateUnitPos(bool near, bool far, float total, float pos, float scale) {
    if (near) {
        return pos / scale;
    }
    return far ? (total - pos) / scale : pos / total;
}

void ScaleLayoutItem::describe(engine::TypeBuilder<ScaleLayoutItem>& type) {
    type.field("layoutAnchor", &ScaleLayoutItem::layoutAnchor)
        .field("scaleAnchot", &ScaleLayoutItem::scaleAnchot)
        .field("positionOffset", &ScaleLayoutItem::positionOffset)
        .field("scale", &ScaleLayoutItem::scale)
        .field("parent", &ScaleLayoutItem::parent)
        .field("scaledOverScreen", &ScaleLayoutItem::scaledOverScreen);
}
ENGINE_REGISTER(ScaleLayoutItem);

}  // namespace quillon
