#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// A panel that freezes the game, gets out of the way and saves a picture in the data folder.
class ScreenShotManager : public engine::Component {
public:
    int superSize = 1;  ///< The picture is this many times the screen's size, up to 4.
    float statusBarOffset = 0.0f;
    Vec2 pos;  ///< Of the panel, in pixels.

    static void describe(engine::TypeBuilder<ScreenShotManager>& type);

    /// While a panel is enabled, F is its key, and other testers' controls leave F alone: a
    /// capture that something else answers too never gets its picture.
    static bool claimsItsKey();

private:
    void whenEnabled() override;
    void whenDisabled() override;
    void eachFrame() override;
    void drawGui() override;

    void moveButtons();

    int screenShot_ = -1;  ///< Frames until the picture is taken; negative afterwards.
};

}  // namespace quillon
