#pragma once

#include "foundation/core.hpp"
#include "physics/regions/collision_detection.hpp"

namespace quillon::Norvak::CollisionDetection {

/// Authored rectangles, each with a region layer whose meaning is up to whoever tracks in them.
class RectangleRegions : public engine::Asset {
public:
    static constexpr float MIN_DIMENTION = 0.1f;

    struct Rectangle : CollisionDetection2D::CollisionHandler {
        Vec2 max;
        Vec2 min;
        int layer = 0;

        Vec2 center() const { return (max + min) / 2.0f; }
        Vec2 size() const { return max - min; }
        /// A region does not care who is in it.
        void handleCollision(const CollisionDetection2D::Collision& /*collision*/) override {}
        std::string ToString() const;

        static void describe(engine::TypeBuilder<Rectangle>& type);
    };

    struct Layer {
        std::string name;

        const std::string& ToString() const { return name; }
        static void describe(engine::TypeBuilder<Layer>& type);
    };

    struct RegionParams {
        int regionLayer = 0;
    };

    std::vector<Rectangle> areas;
    bool lockTransformation = true;
    int rectangleLayer = 0;  ///< These two are physics layers, and must meet.
    int trackerLayer = 0;

    float minDimension() const { return MIN_DIMENTION; }
    /// A detection that holds a box for each of `areas`.
    std::unique_ptr<CollisionDetection2D> initDetection() const;
    /// The box stays when its handler has gone.
    CollisionDetection2D::ColliderBounds& newTracker(
        CollisionDetection2D& detection, Vec2 size, Vec2 position,
        const Ref<CollisionDetection2D::CollisionHandler>& handler) const;

    static void describe(engine::TypeBuilder<RectangleRegions>& type);
};

/// The region layers of the rectangles that one tracker is in.
class TouchingLayers {
public:
    /// Takes a report, and answers whether the current region changed.
    bool update(const CollisionDetection2D::Collision& collision);
    /// The first of `layers`, or -1.
    int current() const { return layers_.empty() ? -1 : layers_.front(); }
    const std::vector<int>& layers() const { return layers_; }

private:
    std::vector<int> layers_;
};

}  // namespace quillon::Norvak::CollisionDetection
