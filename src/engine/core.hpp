#pragma once

// What nearly every component needs: the scene model, data descriptions, maths, time and the log.

#include "engine/data/asset.hpp"
#include "engine/data/authored_event.hpp"
#include "engine/data/type_builder.hpp"
#include "engine/data/value.hpp"
#include "engine/fwd.hpp"
#include "engine/math/color.hpp"
#include "engine/math/curve.hpp"
#include "engine/math/geometry.hpp"
#include "engine/math/random.hpp"
#include "engine/math/scalar.hpp"
#include "engine/math/vector.hpp"
#include "engine/runtime/log.hpp"
#include "engine/runtime/shared.hpp"
#include "engine/runtime/time.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/scene.hpp"
