#include "tools/displays/screen_shot.hpp"

#include <fmt/chrono.h>

#include "engine/gui/gui.hpp"
#include "engine/input/input.hpp"
#include "engine/render/screen.hpp"
#include "engine/runtime/files.hpp"
#include "engine/runtime/shared.hpp"

namespace quillon {

namespace gui = engine::gui;

namespace {

/// The panel is away for this long before a picture, and as long again after it.
constexpr int hiddenFrames = 30;
/// How far an arrow button moves the panel, in pixels.
constexpr float nudge = 5.0f;

struct ScreenShotStatics {
    int enabledPanels = 0;
};

std::string fileName() {
    const std::time_t now = std::chrono::system_clock::to_time_t(engine::time::utcNow());
    return fmt::format("screen_shot {:%Y_%m_%d %H_%M_%S}.png", fmt::localtime(now));
}

}  // namespace

void ScreenShotManager::describe(engine::TypeBuilder<ScreenShotManager>& type) {
    type.field("superSize", &ScreenShotManager::superSize)
        .field("statusBarOffset", &ScreenShotManager::statusBarOffset)
        .field("pos", &ScreenShotManager::pos);
}
ENGINE_REGISTER(ScreenShotManager);

bool ScreenShotManager::claimsItsKey() {
    const ScreenShotStatics* statics = engine::sharedIfMade<ScreenShotStatics>();
    return statics && statics->enabledPanels > 0;
}

void ScreenShotManager::whenEnabled() {
    ++engine::shared<ScreenShotStatics>().enabledPanels;
}

void ScreenShotManager::whenDisabled() {
    --engine::shared<ScreenShotStatics>().enabledPanels;
}

void ScreenShotManager::eachFrame() {
    screenShot_ = std::max(screenShot_ - 1, -hiddenFrames);
    if (screenShot_ == 0) {
        engine::screen::saveCapture(engine::files::dataDir() / fileName(), superSize);
        engine::time::setScale(1.0f);
    }
}

void ScreenShotManager::drawGui() {
    const gui::Scope scope(*this);
    // While it is away the panel keeps its room, so that the panels after it stay in place.
    const bool shown = screenShot_ <= -hiddenFrames;
    gui::settings().visible = shown;
    gui::settings().view.offset = pos;
    superSize = gui::toolbar(superSize - 1, {"1x", "2x", "3x", "4x"}) + 1;
    const engine::Vec2i size = engine::screen::size() * superSize;
    gui::label(fmt::format("resolutions: {}x{}", size.x, size.y));
    if (gui::button("capture screen shot") ||
        (shown && engine::input::pressed(engine::input::Key::F))) {
        screenShot_ = hiddenFrames;
        engine::time::setScale(0.0f);
    }
    moveButtons();
}

void ScreenShotManager::moveButtons() {
    gui::beginRow();
    for (const auto& [label, step] :
         {std::pair("<", Vec2(-nudge, 0.0f)), std::pair("^", Vec2(0.0f, -nudge)),
          std::pair("V", Vec2(0.0f, nudge)), std::pair(">", Vec2(nudge, 0.0f))}) {
        if (gui::button(label)) {
            pos += step;
        }
    }
    gui::endRow();
}

}  // namespace quillon
