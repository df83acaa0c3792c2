#pragma once

#include "engine/runtime/runtime.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// A full-screen menu. It does no per-frame work until the screen manager makes it current.
class KXMenu : public engine::Component {
public:
    enum class CursorState {
        Normal,  ///< The pointer is shown and free.
        Game,    ///< Hidden, and locked to the window unless the left button is held.
    };

    virtual void setVisible(bool visible) = 0;
    virtual CursorState cursorMode() const { return CursorState::Normal; }
    /// Whether the player steers the hero while this menu is current.
    virtual bool controlsEnabled() const = 0;
    /// How often a frame is worth drawing while this menu is current.
    virtual engine::FramePace framePace() const { return engine::FramePace::Menu; }
    /// The sorting order below which what is drawn stands still while this menu is current, so
    /// that the frames can show a picture of it (`engine::screen::keepStillBelow`); none for a
    /// menu under which things move.
    virtual std::optional<int> stillBelow() const { return std::nullopt; }

protected:
    void whenCreated() override { setEnabled(false); }
};

}  // namespace quillon
