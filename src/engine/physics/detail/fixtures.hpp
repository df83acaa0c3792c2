#pragma once

#include <box2d/box2d.h>

#include <vector>

#include "engine/physics/detail/outline.hpp"

namespace engine::physics::detail {

inline b2Vec2 toSolver(Vec2 v) {
    return {v.x, v.y};
}

inline b2AABB toSolver(const Extent& extent) {
    return {toSolver(extent.min), toSolver(extent.max)};
}

inline Vec2 fromSolver(b2Vec2 v) {
    return {v.x, v.y};
}

/// Whether the solver is given only the rim of this loop.
///
/// A rim has no inner seams to snag on, but two rims cannot collide, so the loops of a dynamic body
/// are cut into convex pieces instead.
bool solvedAsRim(const Loop& loop, b2BodyType bodyType);

/// How far apart the solver holds two shapes that rest on each other: it rounds the corners of
/// polygons and lets them sink a little.
float restingGap(const Outline& first, const Outline& second);

/// Gives `body` the shapes that make up `outline`. `settings` holds all but the shape.
std::vector<b2Fixture*> addFixtures(b2Body& body, const Outline& outline, b2FixtureDef settings);

}  // namespace engine::physics::detail
