/*
 * Fills the rows of the settings pages and scrolls the credits frame by frame. The options and
 * credits handlers name their options in GetPages, and prepare then finds the rows at the same
 * indexes. The toggles write to the preferences at once through KXSettings, while the credits bar
 * reports its changes back to the handler, which tells the player's moves from its own.
 */
#include "menus/settings/pages.hpp"

#include "engine/ui/scroll_view.hpp"
#include "menus/navigation/custom_selectable.hpp"

namespace quillon {

namespace {

using JoypadType = KXUserPreferences::ScreenJoypadType;
using RowType = KXSettingControl::Type;

constexpr float noticeableScroll = 0.0001f;

void setUpSubtitlesRow(KXSettingControl& row, KXSettings& settings) {
    row.setupToggle(KXSettings::globalPreferences()->showSubtitles,
                    settings.bind([&settings](bool on) {
                        const auto record = KXSettings::globalPreferences();
                        record->showSubtitles = on;
                        KXSettings::setGlobalPreferences(record);
                        settings.handleToggle(on);
                    }));
}

void setUpJoypadRow(KXSettingControl& row, KXSettings& settings) {
    const bool isStatic = KXSettings::devicePreferences()->screenJoypadType == JoypadType::Static;
    row.setupToggle(isStatic, settings.bind([&settings](bool on) {
        const auto record = KXSettings::devicePreferences();
        record->screenJoypadType = on ? JoypadType::Static : JoypadType::Dynamic;
        KXSettings::setDevicePreferences(record);
        settings.handleToggle(on);
    }));
}

}  // namespace

// The order matters: prepare takes row 0 for subtitles and row 1 for the joypad.
std::vector<KXSettings::pageInfo> KXSettings::optionsPageHandler::GetPages() const {
    return {{.options = {{RowType::Toggle, "menu/settings/option/subtitles"},
                         {RowType::Toggle, "menu/settings/option/static_controls"}}}};
}

void KXSettings::optionsPageHandler::prepare(const Rows& rows, KXSettings& settings) {
    setUpSubtitlesRow(*rows.at(0), settings);
    setUpJoypadRow(*rows.at(1), settings);
}

void KXSettings::controlsPageHandler::prepare(const Rows& rows, KXSettings& settings) {
    setUpJoypadRow(*rows.at(0), settings);
}

std::vector<KXSettings::pageInfo> KXSettings::creditsPageHandler::GetPages() const {
    return {{.options = {{.type = RowType::Scroll}}}};
}

void KXSettings::creditsPageHandler::prepare(const Rows& rows, KXSettings& settings) {
    moving_ = false;
    // Set ahead of now so that update waits out the hold: built at 10.0 this is 11.7, and adding
    // the 0.3 delay gives 12.0.
    lastMoveTime_ = engine::time::unscaledNow() + START_HOLD - MOVE_START_DELAY;
    lastValue_ = 0.0f;
    rows.at(0)->setupScrollBar(1.0f, bind(&creditsPageHandler::scrolled));
    scrollBar_ = rows.front()->scrollBar;
    scrollBar_->setValueChangeSpeed(settings.creditsScrollSpeed);
    rect_ = scrollBar_->componentInParents<engine::ui::ScrollView>();
}

void KXSettings::creditsPageHandler::scrolled(float value) {
    // A change made by update itself must not count as the player's, or each step could restart
    // the delay.
    if (!moving_ && std::abs(value - lastValue_) > noticeableScroll) {
        lastMoveTime_ = engine::time::unscaledNow();
    }
    lastValue_ = value;
}

void KXSettings::creditsPageHandler::update(KXSettings& settings) {
    if (engine::time::unscaledNow() <= lastMoveTime_ + MOVE_START_DELAY) {
        return;
    }
    // A bar or view that is held still changes no value, so the drag itself has to keep the delay
    // from running out.
    if (isDragging(rect_->object()) || isDragging(scrollBar_->object())) {
        lastMoveTime_ = engine::time::unscaledNow();
        return;
    }
    moving_ = true;
    // The value falls from 1, where prepare put it, as the credits roll.
    scrollBar_->setValue(scrollBar_->value() -
                         engine::time::unscaledDelta() * settings.creditsAutoScrollSpeed);
    moving_ = false;
}

}  // namespace quillon
