#pragma once

#include <vector>

#include "engine/physics/collision.hpp"
#include "engine/physics/query_filter.hpp"

/// Queries that fill a list of the caller's, for those who ask at every step and keep the list.
namespace engine::physics {

/// As `Body::contacts`.
void readContacts(const Body& body, std::vector<ContactPoint>& points);
/// As `raycastAll`.
void readRayHits(Vec2 origin, Vec2 direction, float distance, int mask, std::vector<RayHit>& hits);
/// As `circleCast`, with one hit for each collider, nearest first: those that the circle starts in
/// come first, at distance 0, when `castsHitFromInside` is on.
void readCircleHits(Vec2 origin, float radius, Vec2 direction, float distance,
                    const QueryFilter& filter, std::vector<RayHit>& hits);

}  // namespace engine::physics
