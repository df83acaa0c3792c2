#pragma once

#include <set>
#include <utility>

#include "engine/audio/audio.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// Puts a level back as it was left, out of sight: while one is held, a change that is asked for
/// stands at its end at once. A mover is at its pose, a delay has run out, coins are in their
/// places, and nothing sounds or plays an effect. The level root holds one while it hands out
/// restored states and cues, before the level's first frame; what they drive asks `now()`.
///
/// A change that comes round again within one settle (a shuttle, a delay that starts itself
/// again) has no end: from its second time it goes on as in play. `firstTime` tells them apart.
class Settling {
public:
    Settling();
    ~Settling();
    Settling(const Settling&) = delete;
    Settling& operator=(const Settling&) = delete;

    static bool now();
    /// Whether the settle under way has not yet seen this change of this object. False outside
    /// one.
    static bool firstTime(const void* object, int change = 0);

private:
    engine::audio::Hush hush_;
};

}  // namespace quillon
