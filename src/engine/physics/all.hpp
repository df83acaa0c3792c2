#pragma once

// The whole of 2D physics, for source files that use several of its types.

#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics.hpp"
