#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// A random index below `count`, other than `last` unless there is only one. `last` may be out of
/// range, and the highest index is then not drawn.
inline int pickAnother(int count, int last) {
    const int drawn = engine::random::range(0, count - 1);
    return drawn >= last && count > 1 ? drawn + 1 : drawn;
}

}  // namespace quillon
