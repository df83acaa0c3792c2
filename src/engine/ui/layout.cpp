/*
 * Places child boxes in a grid or a column. Both layouts gather the items afresh, reckon the size
 * of the whole block, use the alignment to share out the room left over, and then set each box's
 * anchors and position.
 */
#include "engine/ui/layout.hpp"

#include <algorithm>

namespace engine::ui {

// Inactive children, and those without a box, are passed over and take up no place.
const std::vector<Box*>& Layout::items() {
    std::vector<Box*>& boxes = items_;
    boxes.clear();
    for (const Transform* child : transform().children()) {
        Box* box = child->object().activeSelf() ? child->component<Box>().get() : nullptr;
        if (box && box->anchor() != Anchor::Fill) {
            boxes.push_back(box);
        }
    }
    return boxes;
}

void Layout::describe(TypeBuilder<Layout>& type) {
    type.field("align", &Layout::align);
}

void GridLayout::arrange() {
    const std::vector<Box*>& boxes = items();
    const int count = static_cast<int>(boxes.size());
    if (count == 0) {
        return;
    }
    const Vec2 room = Box::of(object()).rect().size();
    const Vec2 pitch = cellSize + spacing;
    // The last column needs no spacing after it, so one is added to the room: 320 wide with cells
    // of 100 and spacing of 10 gives 330 / 110, or 3. The small extra keeps a rounding from losing
    // a column.
    const int fitting = floorToInt((room.x + spacing.x + 0.001f) / pitch.x);
    const int across = clamp(columns > 0 ? columns : fitting, 1, count);
    // Rows round up: 7 items in 3 columns take (7 + 2) / 3, or 3.
    const Vec2 block = pitch * Vec2(across, (count + across - 1) / across) - spacing;
    const Vec2 topLeft = (room - block) * fractionsOf(align).center() + Vec2(0.0f, block.y);

    for (int i = 0; i < count; ++i) {
        Box& box = *boxes[i];
        // The cell's lower left corner; y points up, so later rows lie lower.
        const Vec2 cell =
            topLeft + pitch * Vec2(i % across, -(i / across)) - Vec2(0.0f, cellSize.y);
        box.setAnchor(Anchor::BottomLeft);
        box.setSize(cellSize);
        box.setPosition(cell + cellSize * box.pivot());
    }
}

void GridLayout::describe(TypeBuilder<GridLayout>& type) {
    type.base<Layout>()
        .field("cellSize", &GridLayout::cellSize)
        .field("spacing", &GridLayout::spacing)
        .field("columns", &GridLayout::columns);
}
ENGINE_REGISTER(GridLayout);

void VerticalLayout::arrange() {
    const std::vector<Box*>& boxes = items();
    // The loop adds a spacing for every box, one too many. Three boxes of 20 with spacing 5 and
    // padding 10 start from 15 and come to 90.
    float total = 2.0f * padding - (boxes.empty() ? 0.0f : spacing);
    for (const Box* box : boxes) {
        total += box->size().y + spacing;
    }
    Box& own = Box::of(object());
    // Must precede the reading of the height below.
    if (fitsHeight) {
        own.setSize({own.size().x, total});
    }

    // Measured down from the top edge: height 200, total 90, padding 10 and a fraction of 0.5 give
    // -65.
    float top = -(own.rect().height - total) * (1.0f - fractionsOf(align).center().y) - padding;
    for (Box* box : boxes) {
        box->setAnchorMin({box->anchorMin().x, 1.0f});
        box->setAnchorMax({box->anchorMax().x, 1.0f});
        box->setPosition({box->position().x, top - box->size().y * (1.0f - box->pivot().y)});
        top -= box->size().y + spacing;
    }
}

void VerticalLayout::describe(TypeBuilder<VerticalLayout>& type) {
    type.base<Layout>()
        .field("spacing", &VerticalLayout::spacing)
        .field("padding", &VerticalLayout::padding)
        .field("fitsHeight", &VerticalLayout::fitsHeight);
}
ENGINE_REGISTER(VerticalLayout);

}  // namespace engine::ui
