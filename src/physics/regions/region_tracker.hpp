/*
 * Joins a shared collision detection to the trackers that use it. A tracker refers to the
 * detection component, points to its own box in there, and is itself the handler that hears of
 * collisions. What it touches is kept in `touchingLayers_`, from which `currentLayer()` reads its
 * answer.
 */
#pragma once

#include "physics/regions/rectangle_regions.hpp"

namespace quillon::Norvak::CollisionDetection {

/// Holds a detection over a set of regions, for trackers to share.
class SimpleRectangleRegionDetection : public engine::Component {
public:
    using Box = CollisionDetection2D::ColliderBounds;

    Ref<RectangleRegions> regions;
    bool lockTransform = true;

    Box& newTracker(Vec2 size, Vec2 position,
                    const Ref<CollisionDetection2D::CollisionHandler>& handler);
    void updatePos(Box& box, Vec3 position, Vec2 size);

    static void describe(engine::TypeBuilder<SimpleRectangleRegionDetection>& type);

private:
    // The result is dropped: the call is made for what `detection()` does, so that this has
    // happened once the component is created.
    void whenCreated() override { detection(); }
    CollisionDetection2D& detection();

    std::unique_ptr<CollisionDetection2D> detection_;
};

/// Follows its object through the regions, and tells when it comes into another.
class SimpleRectangleRegionTracker : public engine::Component,
                                     public CollisionDetection2D::CollisionHandler {
public:
    using RegionChangeAction = AuthoredEvent<int>;

    Ref<SimpleRectangleRegionDetection> collisions;
    Vec2 size{4.0f, 4.0f};
    RegionChangeAction regionChange;

    int currentLayer() const { return touchingLayers_.current(); }
    void printInt(int layer) const;
    void handleCollision(const CollisionDetection2D::Collision& collision) override;

    static void describe(engine::TypeBuilder<SimpleRectangleRegionTracker>& type);

private:
    void whenStarted() override;
    void eachFrame() override;

    // Not owned, and null until a box is assigned. It must not be used after the detection that
    // holds the box is gone.
    CollisionDetection2D::ColliderBounds* bounds_ = nullptr;  ///< Lives in `collisions`.
    TouchingLayers touchingLayers_;
};

}  // namespace quillon::Norvak::CollisionDetection
