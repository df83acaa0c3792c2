#pragma once

#include <algorithm>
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

/// The steps that a change takes in turn while a level settles, such as the poses of a mover that
/// go on by themselves: each stands at its end at once, until the chain comes round to a step it
/// has taken, which goes on as in play.
template <class Step>
class SettledChain {
public:
    /// Whether `step` is to stand at its end at once.
    bool hurries(const Step& step) const {
        return Settling::now() && std::ranges::find(steps_, step) == steps_.end();
    }

    /// Holds `step` in the chain while the step is taken. The outermost one lets the whole chain
    /// go.
    class Link {
    public:
        Link(SettledChain& chain, Step step) : chain_(chain), outermost_(chain.steps_.empty()) {
            chain_.steps_.push_back(std::move(step));
        }
        ~Link() {
            if (outermost_) {
                chain_.steps_.clear();
            }
        }
        Link(const Link&) = delete;
        Link& operator=(const Link&) = delete;

    private:
        SettledChain& chain_;
        bool outermost_;
    };

private:
    std::vector<Step> steps_;
};

}  // namespace quillon
