/*
 * Fills the rows of the achievement and best-time lists from values handed in, and registers the
 * row types and their fields with the engine. Each `set` writes every part its row shows, hidden
 * ones included, so a row can be filled again for another item with nothing left over. It also
 * keeps the verdict, won or beaten, which can be asked for afterwards.
 */
#include "menus/games_service/service_rows.hpp"

#include "engine/render/sprite.hpp"
#include "engine/ui/ui.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/social/achievement_handler.hpp"
#include "hud/level_select/detail_panel.hpp"

namespace quillon {

namespace {

using KXAchievementHandler::ListedAchievement;
using Measure = ListedAchievement::Measure;

/// A service may count a little under the whole for what is whole, as 99.99999.
constexpr double wholePercent = 99.99;

/// The text of a key, with {0} filled in. A key that the language lacks shows nothing.
std::string textOf(const std::string& key, const std::string& detail) {
    std::string text = NVLocalizationStrings::Shared()->tryGetString(key).value_or("");
    // Replaces the first {0} alone, three characters long; a text without one is returned as it
    // stands, and the detail goes unused.
    if (const std::size_t at = text.find("{0}"); at != std::string::npos) {
        text.replace(at, 3, detail);
    }
    return text;
}

}  // namespace

void KXMedalLook::describe(engine::TypeBuilder<KXMedalLook>& type) {
    type.field("icon", &KXMedalLook::icon)
        .field("tint", &KXMedalLook::tint)
        .field("ink", &KXMedalLook::ink);
}

void KXServiceAchievementRow::set(const ListedAchievement& achievement, const KXMedalLook& look,
                                  double percent) {
    // One key serves both texts: the title lies under it, and what is asked lies under the same
    // key with "/about" added.
    const std::string key = "games/" + achievement.textKey;
    title->text = textOf(key, achievement.detail);
    about->text = textOf(key + "/about", achievement.detail);
    rosette->setColor(look.tint);
    icon->sprite = look.icon;
    icon->setColor(look.ink);

    // Judged on the raw percentage, so 120 counts as won, while the share for the bar is held to 0
    // to 1.
    won_ = percent >= wholePercent;
    const double share = std::clamp(percent / 100.0, 0.0, 1.0);
    medal->alpha = won_ ? 1.0f : faintAlpha;
    won->setActive(won_);
    // A won achievement, or one measured as `once`, hides its bar and progress text; both are
    // still written below.
    const bool measured = !won_ && achievement.measure != Measure::once;
    track->setActive(measured);
    progress->object().setActive(measured);
    bar->fillAmount = static_cast<float>(share);
    // With a target of 3 and 33.3333 percent, the product is 0.999999; the added 0.001 lifts it
    // over 1, where the floor alone would give 0/3.
    if (achievement.measure == Measure::count) {
        // A count that the service holds as a share of its target, rounded as it was divided.
        const auto reached = static_cast<int>(std::floor(share * achievement.target + 0.001));
        progress->text = fmt::format("{}/{}", reached, achievement.target);
    } else {
        // Rounded down so that 99.98, which is not yet won, reads 99% and not 100%.
        progress->text = fmt::format("{}%", static_cast<int>(std::floor(share * 100.0)));
    }
}

void KXServiceAchievementRow::describe(engine::TypeBuilder<KXServiceAchievementRow>& type) {
    using Self = KXServiceAchievementRow;
    type.field("medal", &Self::medal)
        .field("rosette", &Self::rosette)
        .field("icon", &Self::icon)
        .field("title", &Self::title)
        .field("about", &Self::about)
        .field("progress", &Self::progress)
        .field("bar", &Self::bar)
        .field("track", &Self::track)
        .field("won", &Self::won)
        .field("faintAlpha", &Self::faintAlpha);
}
ENGINE_REGISTER(KXServiceAchievementRow);

void KXServiceTimeRow::set(const std::string& levelName, float goalSeconds, float seconds,
                           bool isPointedOut) {
    level->text = levelName;
    goal->text = KXLevelDetailStone::formatTime(goalSeconds);
    best->text = KXLevelDetailStone::formatTime(seconds);
    // A time equal to the goal beats it. NaN compares false with everything, so a level without a
    // score keeps its badge faint.
    beaten_ = seconds <= goalSeconds;
    badge->alpha = beaten_ ? 1.0f : faintAlpha;
    pointedOut->setActive(isPointedOut);
}

void KXServiceTimeRow::describe(engine::TypeBuilder<KXServiceTimeRow>& type) {
    using Self = KXServiceTimeRow;
    type.field("level", &Self::level)
        .field("goal", &Self::goal)
        .field("best", &Self::best)
        .field("badge", &Self::badge)
        .field("pointedOut", &Self::pointedOut)
        .field("faintAlpha", &Self::faintAlpha);
}
ENGINE_REGISTER(KXServiceTimeRow);

void KXServiceHeadingRow::describe(engine::TypeBuilder<KXServiceHeadingRow>& type) {
    type.field("text", &KXServiceHeadingRow::text);
}
ENGINE_REGISTER(KXServiceHeadingRow);

}  // namespace quillon
