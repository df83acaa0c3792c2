#pragma once

#include "terrain/polygon/layer.hpp"

namespace quillon {

struct Frame;
namespace TM2LayerHelper {
struct DynamicMesh;
}

enum class TM2LineType { Empty = 0, HasMiddle = 1, IsStart = 2, IsEnd = 4 };

/// An edge of a layer's outline, in the form that tools used before the skeleton.
struct TM2LineProperty {
    TM2LineType lineType = TM2LineType::Empty;
    int sideIndex = 0;
    int index = 0;  ///< Of the point that it starts at.
    const TM2LineProperty* nextIndex = nullptr;
    Ref<TM2Layer> layer;
    /// The outward direction at each end, in radians.
    float startAngle = 0.0f;
    float endAngle = 0.0f;
    const TM2LineProperty* nextLine = nullptr;
    float endOffset = 0.0f;
    float startOffset = 0.0f;
    Vec3 meshPos;
    Vec2 direction;

    explicit TM2LineProperty(Ref<TM2Layer> owner) : layer(owner) {}

    Vec2 pos() const { return meshPos; }
    Vec3 nextPos() const { return nextIndex->meshPos; }
    const TM2Layer::Point& point() const { return layer->points.at(index); }
    const TM2Layer::Point& nextPoint() const { return nextIndex->point(); }
    const TM2Layer::Point& prevPoint() const;
    float y() const { return (point().pos.y + prevPoint().pos.y) / 2.0f; }
    void initDirection();
    /// By height, in thousandths of a unit.
    int CompareTo(const TM2LineProperty& other) const;

    /// Lays a picture from `position` along the edge, and moves `position` on past it.
    void addFrame(TM2LayerHelper::DynamicMesh& mesh, const Frame& picture, float& position) const;
};

}  // namespace quillon
