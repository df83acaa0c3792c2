#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// The picture on a button that works a lever.
struct ActionIcon {
    Ref<engine::Sprite> sprite;
    float rotation = 0.0f;  ///< Degrees.
};

}  // namespace quillon
