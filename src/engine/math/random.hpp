#pragma once

#include <cstdint>

#include "engine/math/vector.hpp"

/// The runtime's one random source. The same seed gives the same numbers everywhere.
namespace engine::random {

void seed(std::uint64_t value);
/// `max` is never drawn; equal ends give `min`.
int range(int min, int max);
/// Both ends can be drawn.
float range(float min, float max);
/// 0..1, both included.
float value();
/// 0..1, but never 1.
float fraction();
Vec2 insideUnitCircle();

}  // namespace engine::random
