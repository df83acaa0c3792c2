#pragma once

#include <span>

#include "engine/math/vector.hpp"

/// Operations over lists of points.
namespace quillon::VectorCollections {

/// Lays the points evenly on a straight line that starts at the first of them.
void orderLine(std::span<engine::Vec2> points, float length, float degree);
void scale(std::span<engine::Vec2> points, engine::Vec2 factor, engine::Vec2 center);
void translate(std::span<engine::Vec2> points, engine::Vec2 amount);

/// The mean point; NaN for no points.
engine::Vec2 getCenter(std::span<const engine::Vec2> points);
engine::Vec3 getCenter(std::span<const engine::Vec3> points);

engine::Vec2 min(std::span<const engine::Vec2> points);
engine::Vec2 max(std::span<const engine::Vec2> points);

/// Folds the list with `value = most(item, value)`, starting from `least`.
template <class List, class Most, class Value>
Value findMost(const List& list, Most most, Value least) {
    for (const auto& item : list) {
        least = most(item, least);
    }
    return least;
}

}  // namespace quillon::VectorCollections
