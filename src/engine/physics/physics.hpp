#pragma once

#include <vector>

#include "engine/math/vector.hpp"
#include "engine/physics/collision.hpp"
#include "engine/physics/query_filter.hpp"

/// Queries on the 2D world, and its settings. Gravity and the layer matrix start from the asset
/// "Engine/physics" when there is one; without it gravity is (0, -9.81) and all layers meet.
namespace engine::physics {

/// A body slower than this for half a second falls asleep.
inline constexpr float linearSleepTolerance = 0.01f;
inline constexpr float angularSleepTolerance = 2.0f;  ///< Degrees a second.

/// The solver's passes in a step: more than is usual, so that a light rope holds a heavy load.
inline constexpr int velocityIterations = 12;
inline constexpr int positionIterations = 8;

Vec2 gravity();
void setGravity(Vec2 gravity);

/// Whether colliders on these layers collide and trigger each other.
bool layersMeet(int first, int second);
void setLayersMeet(int first, int second, bool meet);
/// Makes two colliders pass through each other, as solids and as triggers.
void ignoreCollision(Collider& first, Collider& second, bool ignore = true);

/// On at first.
bool queriesHitTriggers();
void setQueriesHitTriggers(bool hit);
/// On at first: a cast that starts inside a collider hits it at distance 0. Off, it misses it.
bool castsHitFromInside();
void setCastsHitFromInside(bool hit);

/// The nearest hit. `direction` may have any length, `distance` may be infinite.
RayHit raycast(Vec2 origin, Vec2 direction, float distance, int mask = allLayers);
/// One hit for each collider, nearest first.
std::vector<RayHit> raycastAll(Vec2 origin, Vec2 direction, float distance, int mask = allLayers);
/// The hit's distance is how far the centre travelled.
RayHit circleCast(Vec2 origin, float radius, Vec2 direction, float distance, int mask = allLayers);
RayHit circleCast(Vec2 origin, float radius, Vec2 direction, float distance,
                  const QueryFilter& filter);
/// How far `body` can move that way: to where it would rest against the first collider that its
/// own solid colliders meet, as the solver holds bodies a little apart. The filter decides which
/// colliders those may be: those on its layers, solid ones only with `QueryFilter::solid()`, and
/// triggers as well otherwise, while `queriesHitTriggers` is on. It never meets its own colliders,
/// nor those that the layer matrix or an ignore lets it pass through. The hit's distance is how far
/// the body travelled.
///
/// The body is judged as a whole. What it rests on it meets at distance 0 when it moves into it,
/// and what it only touches the side of it passes. A solid that it starts sunk into, by less than
/// its own length the way it moves, and that going back is its shortest way out of, it meets at
/// distance 0, as it does a trigger that it starts in; with `castsHitFromInside` off it misses
/// both. So it meets, too, a solid that it is sunk into and would leave soonest across one of its
/// edges, where it moves deeper against that way out: down at a slant into the ground, or level
/// into a slope. A solid that it is sunk into but would leave sooner ahead or to one side (a body
/// sunk into a wall and moving along it), or that it lies deeper inside, it passes where it is
/// inside.
RayHit castBody(const Body& body, Vec2 direction, float distance, const QueryFilter& filter);
/// How far `body` would have to go back against `direction` to rest on the solids that
/// `castBody` finds it sunk into that way (whatever `castsHitFromInside` says); 0 when there are
/// none.
float sunkDepth(const Body& body, Vec2 direction, const QueryFilter& filter);

/// Of several, the one with the lowest z.
Ref<Collider> overlapPoint(Vec2 point, int mask = allLayers);
Ref<Collider> overlapCircle(Vec2 center, float radius, int mask = allLayers);
/// Lowest z first.
std::vector<Ref<Collider>> overlapCircleAll(Vec2 center, float radius, int mask = allLayers);
/// The colliders that the body's solid colliders overlap or touch, of those that the filter and
/// the rules of `castBody` let it meet; lowest z first.
std::vector<Ref<Collider>> overlapBodyAll(const Body& body, const QueryFilter& filter);

}  // namespace engine::physics
