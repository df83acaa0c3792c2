#pragma once

#include "foundation/core.hpp"

namespace quillon {

class KXGameHud2;

/// Which of the HUD's menus is open; also a mask of them.
enum class HudState : int {
    Playing = 1,
    Paused = 2,
    Commenting = 4,
    Inventory = 8,
    Other = 16,
    Market = 32,
};

/// The bars that frame a scripted scene.
struct HudCinematic {
    enum class State : std::uint8_t { closed, open, closing };

    Ref<engine::Animator> anim;
    std::string openAnimName;
    std::string closeAnimName;

    /// Closed and hidden, at once.
    void prepare();
    void open();
    void close(KXGameHud2& hud);
    /// Also while closing.
    bool isOpen() const { return state_ != State::closed; }
    bool goActive() const;
    void setGoActive(bool active) const;

    static void describe(engine::TypeBuilder<HudCinematic>& type);

private:
    State state_ = State::closed;
};

/// Tells the player that the game was saved.
struct HudSaveLabel {
    float fadeTime = 0.3f;
    float stayTime = 3.0f;
    Ref<engine::ui::Group> group;

    void prepare() const;
    /// Does nothing while it is showing.
    void showLabel(KXGameHud2& hud) const;

    static void describe(engine::TypeBuilder<HudSaveLabel>& type);
};

/// The corners of the HUD that are scaled for the screen's density.
struct HudAnchors {
    struct HudAnchorInfo {
        Ref<engine::ui::Box> tr;

        static void describe(engine::TypeBuilder<HudAnchorInfo>& type);
    };

    std::vector<HudAnchorInfo> anchorInfos;

    static void describe(engine::TypeBuilder<HudAnchors>& type);
};

/// On some platforms, lets authored items follow the pausing of the game.
struct HudPauseNotifier {
    AuthoredEvent<bool> allItems;
    std::uint64_t invisiblePlatformsBitmap = 0;  ///< A bit for each platform number, modulo 64.

    void notifyPaused(bool paused) const;
    bool isInvisibleForPlatform(int platform) const;
    void setInvisibleForPlayform(int platform, bool invisible);

    static void describe(engine::TypeBuilder<HudPauseNotifier>& type);
};

}  // namespace quillon
