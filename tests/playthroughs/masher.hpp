#pragma once

#include <random>

#include "engine/core.hpp"

namespace quillon::playthroughs {

/// A child with a keyboard, a mouse, a touch screen, two gamepads and the window's corner. It has a
/// random source of its own, so the same seed gives the same input.
class Masher {
public:
    explicit Masher(unsigned seed) : random_(seed) {}

    /// Injects one frame's worth of input.
    void mash();
    /// Releases everything, and leaves a focused window of the usual size with no gamepad.
    void letGo();
    /// Whether to use the keys and buttons that open menus as freely as the others.
    void setRestless(bool restless) { restless_ = restless; }

    bool oneIn(int times) { return below(times) == 0; }
    int below(int top) { return static_cast<int>(random_() % static_cast<unsigned>(top)); }
    template <class List>
    auto oneOf(const List& list) {
        return list[below(static_cast<int>(list.size()))];
    }

private:
    void mashKeys();
    void mashGamepads();
    void mashPointers();
    void disturbWindow();
    engine::Vec2 anyPixel();
    engine::Vec2 anyControl();

    std::mt19937 random_;
    bool restless_ = false;
    bool away_ = false;  ///< The window has lost the focus.
};

}  // namespace quillon::playthroughs
