#pragma once

#include <vector>

#include "engine/audio/audio.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// Puts a level back as it was left, out of sight: while one is held, a change that is asked for
/// stands at its end at once. A mover is at its pose, a delay has run out, coins are in their
/// places, and nothing sounds or plays an effect. The level root holds one while it hands out
/// restored states and cues, before the level's first frame; what they drive asks `now()`.
///
/// A change that its own end asks for again (a delay wired to start itself, a tracker sent back
/// by its arrival) would come round for ever: that one goes on as in play. `hurries` tells them
/// apart, as long as the end is handed on under an `Ending`.
class Settling {
public:
    Settling();
    ~Settling();
    Settling(const Settling&) = delete;
    Settling& operator=(const Settling&) = delete;

    static bool now();
    /// Whether a change of `object` is to stand at its end at once: while a level settles, but
    /// not from within the end of a change of its own.
    static bool hurries(const void* object);

    /// While one lives, `object` is handing on the end of a change.
    class Ending {
    public:
        explicit Ending(const void* object);
        ~Ending();
        Ending(const Ending&) = delete;
        Ending& operator=(const Ending&) = delete;

    private:
        const void* object_;
    };

private:
    engine::audio::Hush hush_;
};

}  // namespace quillon
