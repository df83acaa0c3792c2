#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// One part of an NVFullEffect: particles, an animation, a sound.
class NVFEComponent : public engine::Component {
public:
    /// It plays until it is stopped.
    virtual bool isLoop() { return false; }
    /// Starts, or starts again.
    virtual void Play() {}
    /// It may fade out, and so stay visible for a while.
    virtual void Stop() {}
    virtual void Pause() {}
    /// Keeps the effect out of its pool while true.
    virtual bool isVisible() { return false; }
    virtual Color color() { return Color::white(); }
    virtual void setColor(Color /*color*/) {}

    /// Runs `setUp` the first time. An effect asks for it, as it may start before its parts have
    /// been told of their creation.
    void ensureSetUp() {
        if (!std::exchange(isSetUp_, true)) {
            setUp();
        }
    }

private:
    void whenCreated() override { ensureSetUp(); }
    virtual void setUp() {}

    bool isSetUp_ = false;
};

}  // namespace quillon
