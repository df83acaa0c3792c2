#pragma once

#include "engine/core.hpp"

// The engine's everyday words, which gameplay code uses without a prefix.
namespace quillon {

using engine::AuthoredEvent;
using engine::Callback;
using engine::Color;
using engine::Event;
using engine::Mat4;
using engine::Quat;
using engine::Rect;
using engine::Ref;
using engine::Value;
using engine::Vec2;
using engine::Vec3;
using engine::Vec4;

}  // namespace quillon
