#pragma once

#include <vector>

#include "engine/physics/collision.hpp"

/// Queries that fill a list of the caller's, for those who ask at every step and keep the list.
namespace engine::physics {

/// As `Body::contacts`.
void readContacts(const Body& body, std::vector<ContactPoint>& points);
/// As `raycastAll`.
void readRayHits(Vec2 origin, Vec2 direction, float distance, int mask, std::vector<RayHit>& hits);

}  // namespace engine::physics
