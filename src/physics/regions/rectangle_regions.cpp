/*
 * Builds a detection with one box for each authored rectangle, adds tracker boxes to it, and turns
 * the reports a tracker gets into a list of touched region layers. A report's box leads back to
 * its rectangle through the box's handler, which is how the region layer is found.
 */
#include "physics/regions/rectangle_regions.hpp"

namespace quillon::Norvak::CollisionDetection {

std::string RectangleRegions::Rectangle::ToString() const {
    return fmt::format("rect: {} c: ({}, {}) s: ({}, {})", layer, center().x, center().y, size().x,
                       size().y);
}

std::unique_ptr<CollisionDetection2D> RectangleRegions::initDetection() const {
    auto detection = std::make_unique<CollisionDetection2D>(minDimension());
    for (const Rectangle& area : areas) {
        // A copy, as the detection may outlast this asset.
        const auto handler = [kept = std::make_shared<Rectangle>(area)] { return kept.get(); };
        detection->newCollider(area.center(), area.size(), handler, rectangleLayer);
    }
    return detection;
}

CollisionDetection2D::ColliderBounds& RectangleRegions::newTracker(
    CollisionDetection2D& detection, Vec2 size, Vec2 position,
    const Ref<CollisionDetection2D::CollisionHandler>& handler) const {
    return detection.newCollider(
        position, size, [handler] { return handler.get(); }, trackerLayer);
}

void RectangleRegions::Rectangle::describe(engine::TypeBuilder<Rectangle>& type) {
    type.field("max", &Rectangle::max)
        .field("min", &Rectangle::min)
        .field("layer", &Rectangle::layer);
}

void RectangleRegions::Layer::describe(engine::TypeBuilder<Layer>& type) {
    type.field("name", &Layer::name);
}

void RectangleRegions::describe(engine::TypeBuilder<RectangleRegions>& type) {
    type.field("areas", &RectangleRegions::areas)
        .field("lockTransformation", &RectangleRegions::lockTransformation)
        .field("rectangleLayer", &RectangleRegions::rectangleLayer)
        .field("trackerLayer", &RectangleRegions::trackerLayer);
}
ENGINE_REGISTER(RectangleRegions);

// The front entry is the current region. Entering a region when in none, or losing the front
// entry, changes it; later entries queue behind.
bool TouchingLayers::update(const CollisionDetection2D::Collision& collision) {
    // Null for a box that is not a region's, or whose handler has gone.
    const auto* region = dynamic_cast<RectangleRegions::Rectangle*>(collision.bounds->handler());
    if (!region) {
        return false;
    }
    if (collision.enter) {
        layers_.push_back(region->layer);
        return layers_.size() == 1;
    }
    // Searching from the back drops a duplicate before the front: leaving 3 in [3, 5, 3] gives [3,
    // 5] and no change.
    const auto left = std::find(layers_.rbegin(), layers_.rend(), region->layer);
    if (left == layers_.rend()) {
        return false;
    }
    // Must be read before the last entry overwrites this one: leaving 3 in [3, 5, 7] gives [7, 5]
    // and true.
    const bool wasCurrent = &*left == &layers_.front();
    *left = layers_.back();
    layers_.pop_back();
    return wasCurrent;
}

}  // namespace quillon::Norvak::CollisionDetection
