/*
 * Lets an object follow which region it stands in. A detection shared by its trackers is built on
 * first use; a tracker adds its box on start, moves it in the frame step, and passes on a change
 * of current region as it is reported.
 */
#include "physics/regions/region_tracker.hpp"

namespace quillon::Norvak::CollisionDetection {

SimpleRectangleRegionDetection::Box& SimpleRectangleRegionDetection::newTracker(
    Vec2 size, Vec2 position, const Ref<CollisionDetection2D::CollisionHandler>& handler) {
    return regions->newTracker(detection(), size, position, handler);
}

void SimpleRectangleRegionDetection::updatePos(Box& box, Vec3 position, Vec2 size) {
    // Reports arrive during this call, along x before y, so a diagonal move past a corner can
    // enter and leave a region in one go.
    detection().updatePos(box, position, size);
}

CollisionDetection2D& SimpleRectangleRegionDetection::detection() {
    if (!detection_) {
        detection_ = regions->initDetection();
    }
    return *detection_;
}

void SimpleRectangleRegionDetection::describe(
    engine::TypeBuilder<SimpleRectangleRegionDetection>& type) {
    type.field("regions", &SimpleRectangleRegionDetection::regions)
        .field("lockTransform", &SimpleRectangleRegionDetection::lockTransform);
}
ENGINE_REGISTER(SimpleRectangleRegionDetection);

void SimpleRectangleRegionTracker::printInt(int layer) const {
    engine::log::info("{}: {}", logName(), layer);
}

void SimpleRectangleRegionTracker::handleCollision(
    const CollisionDetection2D::Collision& collision) {
    // Entering a second region while in a first is recorded but not announced.
    if (touchingLayers_.update(collision)) {
        regionChange(currentLayer());
    }
}

void SimpleRectangleRegionTracker::whenStarted() {
    // A region that the object starts in is announced within this call, before the pointer is set.
    bounds_ = &collisions->newTracker(size, transform().position(), this);
}

void SimpleRectangleRegionTracker::eachFrame() {
    if (collisions && bounds_) {
        collisions->updatePos(*bounds_, transform().position(), size);
    }
}

void SimpleRectangleRegionTracker::describe(
    engine::TypeBuilder<SimpleRectangleRegionTracker>& type) {
    type.field("collisions", &SimpleRectangleRegionTracker::collisions)
        .field("size", &SimpleRectangleRegionTracker::size)
        .field("regionChange", &SimpleRectangleRegionTracker::regionChange)
        .method("printInt", &SimpleRectangleRegionTracker::printInt);
}
ENGINE_REGISTER(SimpleRectangleRegionTracker);

}  // namespace quillon::Norvak::CollisionDetection
