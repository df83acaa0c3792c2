#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// A thing faces the other way while its x scale is negative.
inline bool isFlipped(const engine::Transform& transform) {
    return transform.localScale().x < 0.0f;
}

inline void setFlipped(engine::Transform& transform, bool flipped) {
    if (isFlipped(transform) != flipped) {
        transform.setLocalScale(transform.localScale() * Vec3(-1.0f, 1.0f, 1.0f));
    }
}

inline void flip(engine::Transform& transform) {
    setFlipped(transform, !isFlipped(transform));
}

}  // namespace quillon
