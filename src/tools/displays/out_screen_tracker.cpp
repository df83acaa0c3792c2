#include "tools/displays/out_screen_tracker.hpp"

#include "foundation/maths/mathf2.hpp"
#include "menus/gui/layer.hpp"

namespace quillon {

namespace {

constexpr float layerDepth = 4.0f;

}  // namespace

void OutScreenTracker::describe(engine::TypeBuilder<OutScreenTracker>& type) {
    type.field("target", &OutScreenTracker::target)
        .field("mode", &OutScreenTracker::mode)
        .field("screenOffset", &OutScreenTracker::screenOffset)
        .field("stopTrackingDistance", &OutScreenTracker::stopTrackingDistance)
        .field("maxDistance", &OutScreenTracker::maxDistance);
}
ENGINE_REGISTER(OutScreenTracker);

Ref<OutScreenTracker> OutScreenTracker::construct(engine::Transform& target, Vec2 screenOffset,
                                                  float stopTrackingDistance, float maxDistance) {
    const auto tracker = engine::createObject("tracker")->addComponent<OutScreenTracker>();
    tracker->target = target;
    tracker->screenOffset = screenOffset;
    tracker->stopTrackingDistance = glm::length(screenOffset) + stopTrackingDistance;
    tracker->maxDistance = maxDistance;
    return tracker;
}

void OutScreenTracker::whenCreated() {
    layer_ = engine::createObject("tracker layer")->addComponent<Layer>();
    layer_->setZ(layerDepth);
    transform().setParent(&layer_->transform());
}

void OutScreenTracker::eachFrame() {
    time_ -= engine::time::delta();
    const std::optional<Vec2> place = target ? findPlace() : std::nullopt;
    if (place) {
        transform().setLocalPosition(engine::toVec3(*place));
    }
    if (hiding_ == place.has_value()) {
        hiding_ = !hiding_;
        reverseTime();
    }
    if (time_ < 0.0f) {
        time_ = 0.0f;
        if (!target) {
            engine::destroy(layer_->object());
        }
    }
    transform().setLocalScale(Vec3((hiding_ ? time_ : ANIM_TIME - time_) / ANIM_TIME));
}

std::optional<Vec2> OutScreenTracker::findPlace() const {
    const Vec2 corner = layer_->transform().position();
    const Vec2 centre = corner + layer_->size / 2.0f;
    const float cameraZ = layer_->transform().parent()->position().z;
    const float scale = layer_->Z() / (target->position().z - cameraZ);
    const Vec2 projected = centre + (Vec2(target->position()) - centre) * scale;

    const Rect edges =
        Rect::fromCorners(corner + screenOffset, corner + layer_->size - screenOffset);
    const std::optional<Vec2> point = crossing(centre, projected, edges);
    if (!point) {
        return std::nullopt;
    }
    const float distance = glm::distance(*point, projected) / scale;
    const bool inRange = stopTrackingDistance / scale < distance && distance <= maxDistance;
    return inRange ? std::optional(*point - corner) : std::nullopt;
}

std::optional<Vec2> OutScreenTracker::crossing(Vec2 centre, Vec2 projected,
                                               const Rect& edges) const {
    if (Vec2 point;
        mode == Mode::AllEdges && Mathf2::LineIntersectsRect(centre, projected, edges, point)) {
        return point;
    }
    if (mode == Mode::RightEdge && projected.x > edges.xMax()) {
        return Vec2(edges.xMax(), projected.y);
    }
    if (mode == Mode::TopEdge && projected.y > edges.yMax()) {
        return Vec2(projected.x, edges.yMax());
    }
    return std::nullopt;
}

/// An animation that is under way turns back from where it is.
void OutScreenTracker::reverseTime() {
    time_ = ANIM_TIME - std::max(time_, 0.0f);
}

}  // namespace quillon
