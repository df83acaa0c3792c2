#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Makes the colliders of `object` forget what they touch: whatever still overlaps enters anew.
inline void renewContacts(engine::SceneObject& object) {
    object.setActive(false);
    object.setActive(true);
}

}  // namespace quillon
