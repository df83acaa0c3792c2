#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Where a layout puts an item, and how large.
struct LayoutItemData {
    Vec2 Size;
    Vec2 Position;
    bool scaledOverScreen = false;

    LayoutItemData() = default;
    LayoutItemData(Vec2 pos, Vec2 size) : Size(size), Position(pos) {}
    LayoutItemData(float x, float y, float width, float height)
        : Size(width, height), Position(x, y) {}

    static void describe(engine::TypeBuilder<LayoutItemData>& type) {
        type.field("Size", &LayoutItemData::Size)
            .field("Position", &LayoutItemData::Position)
            .field("scaledOverScreen", &LayoutItemData::scaledOverScreen);
    }
};

/// Something that a layout can place.
class ILayoutItem {
public:
    virtual ~ILayoutItem() = default;

    virtual LayoutItemData Data() const = 0;
    virtual void setData(const LayoutItemData& data) = 0;
};

/// A component that a layout can place.
class ALayoutBehaviour : public engine::Component, public ILayoutItem {};

}  // namespace quillon
