#include "physics/regions/collision_detection.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/physics/physics.hpp"

namespace quillon::Norvak::CollisionDetection {
namespace {

constexpr int xAxis = 0;
constexpr int yAxis = 1;

}  // namespace

CollisionDetection2D::CollisionDetection2D(float minDimension) : minDimension(minDimension) {
    constexpr float infinity = std::numeric_limits<float>::infinity();
    sentinels_.min = {nullptr, EndpointType::min, -infinity};
    sentinels_.max = {nullptr, EndpointType::max, infinity};
    sortedEndpoints_.fill({&sentinels_.min, &sentinels_.max});
}

CollisionDetection2D::ColliderBounds& CollisionDetection2D::newCollider(engine::Vec2 center,
                                                                        engine::Vec2 size,
                                                                        HandlerLink handler,
                                                                        int layer) {
    ColliderBounds& box = boxes_.emplace_back();
    box.handler_ = std::move(handler);
    box.layer_ = layer;
    for (int axis : {xAxis, yAxis}) {
        box.spans_[axis] = {{&box, EndpointType::max, center[axis] + size[axis] / 2.0f},
                            {&box, EndpointType::min, center[axis] - size[axis] / 2.0f}};
        insert(axis, box.spans_[axis]);
    }

    // The boxes whose y endpoints the new one's were placed among: those with an endpoint above
    // its bottom and not both above its top. By place, not by position, so that a box resting on
    // the new one's top edge meets it, and an inverted one meets it where its endpoints lie.
    const std::size_t bottom = box.spans_[yAxis].min.order;
    const std::size_t top = box.spans_[yAxis].max.order;
    for (auto other = boxes_.begin(); other != boxes_.end() - 1; ++other) {
        const endpointPair& span = other->spans_[yAxis];
        const auto [low, high] = std::minmax(span.min.order, span.max.order);
        if (high > bottom && low < top && overlapAlong(xAxis, *other, box)) {
            tell(box, {&*other, true});
            tell(*other, {&box, true});
        }
    }
    return box;
}

void CollisionDetection2D::updatePos(ColliderBounds& box, engine::Vec2 center, engine::Vec2 size) {
    for (int axis : {xAxis, yAxis}) {
        const float half = size[axis] / 2.0f;
        updateSpan(axis, box, center[axis] - half, center[axis] + half);
        for (const Collision& collision : collisions_) {
            tell(*collision.bounds, {&box, collision.enter});
            tell(box, collision);
        }
    }
}

bool CollisionDetection2D::overlapAlong(int axis, const ColliderBounds& first,
                                        const ColliderBounds& second) {
    const endpointPair& a = first.spans_[axis];
    const endpointPair& b = second.spans_[axis];
    return engine::physics::layersMeet(first.layer_, second.layer_) && a.max.pos > b.min.pos &&
           a.min.pos < b.max.pos;
}

void CollisionDetection2D::tell(const ColliderBounds& box, const Collision& collision) {
    if (CollisionHandler* handler = box.handler()) {
        handler->handleCollision(collision);
    }
}

void CollisionDetection2D::insert(int axis, endpointPair& span) {
    sortedEndpoints& list = sortedEndpoints_[axis];
    // Each new endpoint goes just above the first one at or below it, counting down from the top,
    // the min counting on from below the max. While the list is in order, that is where a halving
    // search puts it.
    const auto placeOf = [&, ordered = !unordered_[axis]](float pos, std::size_t end) {
        if (ordered) {
            return static_cast<std::size_t>(std::ranges::upper_bound(list.begin() + 1,
                                                                     list.begin() + end, pos, {},
                                                                     &Endpoint::pos) -
                                            list.begin());
        }
        while (list[end - 1]->pos > pos) {  // The first sentinel ends the walk.
            --end;
        }
        return end;
    };
    const std::size_t max = placeOf(span.max.pos, list.size() - 1);
    const std::size_t min = placeOf(span.min.pos, max);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(max), &span.max);
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(min), &span.min);
    for (std::size_t i = min; i < list.size(); ++i) {
        list[i]->order = i;
    }
    // An inverted span puts its min just below its max, out of order, and nothing sorts it again.
    if (!(span.min.pos <= span.max.pos)) {
        unordered_[axis] = true;
    }
}

void CollisionDetection2D::updateSpan(int axis, ColliderBounds& box, float min, float max) {
    collisions_.clear();
    if (std::isnan(min) || std::isnan(max)) {
        unordered_[axis] = true;  // An unset endpoint stays where it is, out of order.
    }
    endpointPair& span = box.spans_[axis];
    // The leading end goes first, so that the span never turns inside out on the way.
    if (max > span.max.pos) {
        shift(axis, span.max, max);
        shift(axis, span.min, min);
    } else {
        shift(axis, span.min, min);
        shift(axis, span.max, max);
    }
}

void CollisionDetection2D::shift(int axis, Endpoint& endpoint, float pos) {
    sortedEndpoints& list = sortedEndpoints_[axis];
    const bool up = pos > endpoint.pos;
    const bool enter = up == (endpoint.type == EndpointType::max);
    endpoint.pos = pos;
    for (;;) {
        Endpoint& neighbour = *list[up ? endpoint.order + 1 : endpoint.order - 1];
        if (!(up ? neighbour.pos < pos : neighbour.pos > pos)) {
            return;
        }
        if (neighbour.type != endpoint.type &&
            overlapAlong(1 - axis, *endpoint.bounds, *neighbour.bounds)) {
            collisions_.push_back({neighbour.bounds, enter});
        }
        std::swap(list[endpoint.order], list[neighbour.order]);
        std::swap(endpoint.order, neighbour.order);
    }
}

}  // namespace quillon::Norvak::CollisionDetection
