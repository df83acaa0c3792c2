/*
 * Shows achievements and level times on one screen with two tabs. show opens it or turns the page,
 * hide plays the closing clip, and finishClosing then switches the object off and tells the
 * service. Both pages are filled from the service's data together with the game's own lists, using
 * pooled rows copied from authored ones. Fades, clips and the closing delay share one action
 * manager on unscaled time, so stopping its actions cancels whatever is pending, and state_
 * decides which inputs still count.
 */
#include "menus/games_service/games_service_screen.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/render/camera.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/ui/ui.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/level/map.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/social/achievement_handler.hpp"
#include "level_objects/objectives/objective_list.hpp"
#include "menus/components/localizable_text.hpp"
#include "menus/scrubbed_clip.hpp"
#include "platform/social/social_facade.hpp"
#include "platform/social/social_platform.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

namespace {

using KXAchievementHandler::ListedAchievement;

constexpr const char* templatePath = "Quillon/menu templates/games service";
constexpr float pageFadeSeconds = 0.12f;
constexpr float stickDeadZone = 0.2f;

struct ScreenStatics {
    Ref<KXGamesServiceScreen> instance;
};

Norvak::SocialPlatforms::SocialPlatformAndroid& platform() {
    return *Norvak::SocialPlatforms::SocialPlatformAndroid::Instance();
}

/// A text with {0} and {1} filled in.
std::string textOf(std::string_view key, const std::string& first, const std::string& second) {
    std::string text = NVLocalizationStrings::Shared()->tryGetString(key).value_or("");
    // Replaces the first occurrence of each mark, whose length is 3: "{0} of {1}" with 3 and 10
    // becomes "3 of 10". A mark that the translation leaves out is skipped.
    for (const auto& [mark, value] : {std::pair{"{0}", &first}, std::pair{"{1}", &second}}) {
        if (const std::size_t at = text.find(mark); at != std::string::npos) {
            text.replace(at, 3, *value);
        }
    }
    return text;
}

/// The time that a level asks for, or none.
std::optional<float> timeToBeat(const KXMapData::LevelInfo& level) {
    // Hidden levels and levels without objectives ask for no time, which keeps them off the times
    // page. Otherwise the first time objective found decides.
    if (level.IsHidden() || !level.hasObjectives()) {
        return std::nullopt;
    }
    for (const NVLOObjective& objective : level.objectives->objectives) {
        if (objective.descriptionId() == KXMap::TIME_OBJECTIVE_INDEX) {
            return objective.floatValue();
        }
    }
    return std::nullopt;
}

}  // namespace

Ref<KXGamesServiceScreen> KXGamesServiceScreen::shared() {
    Ref<KXGamesServiceScreen>& instance = engine::shared<ScreenStatics>().instance;
    // Nothing is created while the engine shuts down, so callers can get null then, as they do
    // when the template fails to load. A failed load is tried again on the next call.
    if (!instance && !engine::isEnding()) {
        if (const auto authored = engine::load<KXGamesServiceScreen>(templatePath)) {
            instance = engine::instantiate(authored);
        } else {
            engine::log::error("the games service's screen has no template {}", templatePath);
        }
    }
    return instance;
}

void KXGamesServiceScreen::whenCreated() {
    canvas->setCamera(engine::Camera::main());
    object().setActive(false);
    // The authored rows serve only as originals for nextRow; the copies are what the player sees.
    for (engine::Component* authored :
         std::initializer_list<engine::Component*>{achievementRow, timeRow, headingRow}) {
        authored->object().setActive(false);
    }
    achievementsTab->onValueChanged.add(
        bind([this](bool on) { tabChanged(Page::achievements, on); }));
    timesTab->onValueChanged.add(bind([this](bool on) { tabChanged(Page::leaderboards, on); }));
}

void KXGamesServiceScreen::whenDestroyed() {
    input_.setToMinPriority();
    // A scene that goes while the screen shows takes it along, and the service must hear of it.
    if (state_ != State::closed && service_) {
        service_->screenClosed();
    }
}

void KXGamesServiceScreen::show(Service& service, Page page, const std::string& leaderboard) {
    service_ = service;
    leaderboard_ = leaderboard;
    // Counts as opening from closed and also from closing. A call on an open screen only turns the
    // page, with a fade.
    const bool opening = state_ != State::open;
    if (opening) {
        state_ = State::open;
        object().setActive(true);
        // When the screen is reopened while it closes, this cancels the waiting finishClosing,
        // which would otherwise switch the screen off again.
        actionManager_.stopAllActions();
        input_.setPriority(KXSocial::ScreenInput::priority);
        // Stays false until the opening clip has finished, and closeAction does nothing before
        // that.
        droppedIn_ = false;
        playAnim(openAnim, bind([this] { droppedIn_ = true; }));
        engine::audio::postEvent(akOpen, object());
    }
    // The page is filled at once on opening, as there is no earlier content to fade out.
    turnTo(page, !opening);
    if (opening) {
        menuControl_.Start(page == Page::achievements ? achievementsTab : timesTab, input_);
    }
}

void KXGamesServiceScreen::hide() {
    if (state_ != State::open) {
        return;
    }
    // From here on, further calls to hide, closeAction and tab changes are ignored, while
    // eachFrame keeps the actions running.
    state_ = State::closing;
    engine::audio::postEvent(akClose, object());
    menuControl_.End();
    // Must come before playAnim, which puts the closing clip into the same manager. It also
    // cancels a page fade whose fill would need the service after finishClosing has let go of it.
    actionManager_.stopAllActions();
    // An action without a step, as long as the closing clip, serves as the timer for
    // finishClosing.
    actionManager_.doTimedAction(playAnim(closeAnim).length(), {},
                                 bind(&KXGamesServiceScreen::finishClosing));
}

void KXGamesServiceScreen::finishClosing() {
    state_ = State::closed;
    input_.setToMinPriority();
    object().setActive(false);
    // The member is emptied before the call, so if the service shows the screen again from inside
    // screenClosed, the new reference isn't wiped afterwards.
    if (const Ref<Service> service = std::exchange(service_, nullptr)) {
        service->screenClosed();
    }
}

void KXGamesServiceScreen::closeAction() {
    // The second click of a double click on the button that opened it lands on the shade.
    if (state_ == State::open && droppedIn_ && service_) {
        service_->hideUI();
    }
}

void KXGamesServiceScreen::tabChanged(Page page, bool on) {
    // Each tab change can report one toggle going off and another going on; only the latter
    // counts. Changes made by turnTo itself, a page already shown and a screen that isn't open are
    // ignored too.
    if (on && !turning_ && page != page_ && state_ == State::open) {
        engine::audio::postEvent(akTab, object());
        turnTo(page, true);
    }
}

void KXGamesServiceScreen::turnTo(Page page, bool fade) {
    page_ = page;
    // Setting the toggles below can call tabChanged, which would start another turn; the flag
    // makes it return.
    turning_ = true;
    achievementsTab->setIsOn(page == Page::achievements);
    timesTab->setIsOn(page == Page::leaderboards);
    turning_ = false;
    title->setKey(page == Page::achievements ? "menu/games/achievements" : "menu/games/times");
    // Only one fade may write the list's alpha at a time.
    if (fadeAction_) {
        fadeAction_->stop();
    }
    if (!fade) {
        listGroup->alpha = 1.0f;
        fill();
        return;
    }
    // Fades from the alpha shown now: if an interrupted fade left 0.4, halfway through this one it
    // is 0.2.
    const auto fadeOut = [this, from = listGroup->alpha](float progress) {
        listGroup->alpha = (1.0f - progress) * from;
    };
    fadeAction_ = actionManager_.doTimedAction(
        pageFadeSeconds, bind(fadeOut), bind([this] {
            // Rows are exchanged while the list is invisible. fill reads page_ when it runs, and
            // the fade back in then passes its progress from 0 to 1 straight in as the alpha.
            fill();
            fadeAction_ = actionManager_.doTimedAction(
                pageFadeSeconds, listGroup->bind(&engine::ui::Group::setAlpha), {});
        }));
}

// Returns the next unused row of a pool and makes a copy of the authored one only when the pool is
// exhausted: with two rows pooled, the third call of a fill creates one. The caller starts used at
// 0 for each fill, after the old rows have been put away.
template <class Row>
Row& KXGamesServiceScreen::nextRow(std::vector<Ref<Row>>& pool, Row& authored, std::size_t& used) {
    if (used == pool.size()) {
        pool.push_back(engine::instantiate(Ref(authored), authored.transform().parent()));
    }
    Row& row = *pool[used++];
    row.object().setActive(true);
    // Makes the order of the calls the order on screen. Headings and times come from separate
    // pools, so reused rows would otherwise keep places from an earlier fill.
    row.transform().moveToLastSibling();
    return row;
}

void KXGamesServiceScreen::fill() {
    const auto putAway = [](const auto& rows) {
        for (const auto& row : rows) {
            row->object().setActive(false);
        }
    };
    // All three pools are hidden whichever page comes next, and their rows stay alive for reuse.
    putAway(achievementRows_);
    putAway(timeRows_);
    putAway(headingRows_);
    // A row picked by an earlier fill may now be hidden or show another level.
    centerOn_ = nullptr;
    // eachFrame centres on a row only in a later frame than this one, when the layout can have
    // placed the new rows.
    filledInFrame_ = engine::time::frameCount();
    list->setScroll(1.0f);
    if (page_ == Page::achievements) {
        fillAchievements();
    } else {
        fillTimes();
    }
}

void KXGamesServiceScreen::fillAchievements() {
    const std::vector<ListedAchievement> listed = KXAchievementHandler::everyAchievement();
    std::size_t used = 0;
    int won = 0;
    for (const ListedAchievement& achievement : listed) {
        KXServiceAchievementRow& row = nextRow(achievementRows_, *achievementRow, used);
        // A family without a look of its own falls back to "default". That entry must exist, as
        // looks.at throws without it.
        const auto look = looks.find(achievement.family);
        // The service keys its progress by platform id, so the name is prefixed and translated
        // first. An achievement it has no entry for counts as 0 progress.
        const auto held = service_->achievements.find(
            platform().getAchievementId(KXSocial::addPrefixToAchievement(achievement.name)));
        row.set(achievement, look != looks.end() ? look->second : looks.at("default"),
                held != service_->achievements.end() ? held->second : 0.0);
        won += row.isWon() ? 1 : 0;
    }
    summary->text =
        textOf("menu/games/won", std::to_string(won), std::to_string(std::ssize(listed)));
}

void KXGamesServiceScreen::fillTimes() {
    KXMapData& catalogue = *KXMapData::Shared();
    const std::string levelWord =
        NVLocalizationStrings::Shared()->tryGetString("menu/common/level").value_or("");
    const auto& worlds = catalogue.DefaultGame().worlds;
    std::size_t usedTimes = 0;
    std::size_t usedHeadings = 0;
    int beaten = 0;
    int timed = 0;
    for (int world = 0; world < std::ssize(worlds); ++world) {
        // Reset for each world, so that a heading is made at the first level with a time goal and
        // a world without such levels gets none.
        bool headed = false;
        for (int level = 0; level < std::ssize(worlds[world].levels); ++level) {
            const std::optional<float> goal = timeToBeat(worlds[world].levels[level]);
            if (!goal) {
                continue;
            }
            if (!std::exchange(headed, true)) {
                nextRow(headingRows_, *headingRow, usedHeadings).text->text =
                    fmt::format("{} - {}", world + 1, worlds[world].Name());
            }
            // The path uses indices that start at 0, while the labels add 1: world 0, level 2 is
            // shown as 1-3.
            const LevelPath path{catalogue.defaultGame, world, level};
            const std::string board = platform().getLeaderboardId(
                KXSocial::addPrefixToLeaderboard(KXSocial::LeaderboardID(path)));
            const auto score = service_->scores.find(board);
            // Scores are whole numbers, so the cast comes before the division to keep fractions of
            // a second. A level without a score gets the notSet marker, not a time of 0.
            const float seconds =
                score != service_->scores.end()
                    ? static_cast<float>(score->second) / KXAchievementHandler::scorePerSecond
                    : engine::notSet;
            KXServiceTimeRow& row = nextRow(timeRows_, *timeRow, usedTimes);
            const bool pointedOut = board == leaderboard_;
            row.set(fmt::format("{} {}-{}", levelWord, world + 1, level + 1), *goal, seconds,
                    pointedOut);
            if (pointedOut) {
                // Only remembered here; eachFrame does the scrolling once the frame has passed.
                centerOn_ = engine::ui::Box::of(row.object());
            }
            beaten += row.beaten() ? 1 : 0;
            ++timed;
        }
    }
    summary->text = textOf("menu/games/beaten", std::to_string(beaten), std::to_string(timed));
}

void KXGamesServiceScreen::eachFrame() {
    // Runs before the check of the state because the closing clip and its timer are actions as
    // well. Behind the check, a closing screen would never finish.
    actionManager_.Update(engine::time::unscaledDelta());
    if (state_ != State::open) {
        return;
    }
    menuControl_.Update();
    if (centerOn_ && engine::time::frameCount() > filledInFrame_) {
        // Emptying the reference makes this happen once per fill, so the player can scroll away
        // afterwards.
        list->centerOn(*std::exchange(centerOn_, nullptr));
    }
    scrollByInput();
}

void KXGamesServiceScreen::scrollByInput() {
    const float lean = input_.VerticalAxis();
    // Small leanings of the stick, such as 0.15, are ignored. Beyond the dead zone the speed
    // follows the lean: 0.5 scrolls at half of scrollSpeed, and the frame time makes that
    // independent of the frame rate.
    if (std::abs(lean) > stickDeadZone) {
        list->scrollBy(-lean * scrollSpeed * engine::time::unscaledDelta());
    }
}

engine::ClipState& KXGamesServiceScreen::playAnim(std::string_view clip, Callback<> onFinish) {
    // The clip doesn't advance by itself; scrubClip moves it through actionManager_. It therefore
    // runs while the game is paused, and stopAllActions halts it. The returned state gives hide
    // the clip's length.
    engine::ClipState& state = playFrozen(*anim, clip);
    scrubClip(actionManager_, state, std::move(onFinish));
    return state;
}

void KXGamesServiceScreen::describe(engine::TypeBuilder<KXGamesServiceScreen>& type) {
    using Self = KXGamesServiceScreen;
    type.field("canvas", &Self::canvas)
        .field("anim", &Self::anim)
        .field("openAnim", &Self::openAnim)
        .field("closeAnim", &Self::closeAnim)
        .field("title", &Self::title)
        .field("summary", &Self::summary)
        .field("achievementsTab", &Self::achievementsTab)
        .field("timesTab", &Self::timesTab)
        .field("list", &Self::list)
        .field("listGroup", &Self::listGroup)
        .field("achievementRow", &Self::achievementRow)
        .field("timeRow", &Self::timeRow)
        .field("headingRow", &Self::headingRow)
        .field("looks", &Self::looks)
        .field("scrollSpeed", &Self::scrollSpeed)
        .field("akOpen", &Self::akOpen)
        .field("akClose", &Self::akClose)
        .field("akTab", &Self::akTab)
        .method("closeAction", &Self::closeAction);
}
ENGINE_REGISTER(KXGamesServiceScreen);

}  // namespace quillon
