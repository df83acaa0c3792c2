/*
 * Plays a list of routes through the game's own menus and levels, and ends the run as failed when
 * a route cannot be followed or overruns its time. All routes are checked at the start; after that
 * each physics step advances one mode, from the main menu through level select, level and
 * game-over screen, and back to level select until no route is left. The modes share started_ and
 * startTime_, so each must leave started_ false when it hands over. Within a level, actionProgress
 * steers the hero from step to step by setting his velocity.
 */
#include "tools/test_robot.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "characters/player/player.hpp"
#include "engine/physics/body.hpp"
#include "foundation/scene/extensions.hpp"
#include "game/catalogue/map_data.hpp"
#include "game/context/level_context.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/map.hpp"
#include "game/save/mid_level_save.hpp"
#include "game/tuning/game_values.hpp"
#include "hud/level_end/game_over_menu.hpp"
#include "input/walk_command.hpp"
#include "menus/menu_manager.hpp"
#include "menus/title/main_menu.hpp"

namespace quillon {

namespace {

using State = KXTestRobot::State;
using LevelAction = KXTestRobot::LevelAction;

// Does not check for null: the per-step code gets here only after eachPhysicsStep has seen that a
// menu manager exists.
KXMenuManager& menus() {
    return *KXLevelContext::Shared()->menuManager;
}

/// A screen is held for its time before the robot goes on, and no route's limit counts it.
bool screensAreTimed(const KXTestRobot& robot) {
    const std::pair<std::string_view, float> screens[] = {
        {"mainMenuTime", robot.mainMenuTime},
        {"initialLevelSelectMenuTime", robot.initialLevelSelectMenuTime},
        {"betweenLevelSelectMenuTime", robot.betweenLevelSelectMenuTime},
        {"gameOverDuration", robot.gameOverDuration},
    };
    bool timed = true;
    for (const auto& [field, seconds] : screens) {
        // Written as a negated comparison so that NaN is refused along with times that are too
        // long. A negative time passes, and merely ends the hold at the first check after the
        // timer starts.
        if (!(seconds <= KXTestRobot::defaultTimeLimit)) {
            engine::log::error(
                "the test robot's {} is {} s, where it needs a number of seconds no more than a "
                "route's usual time limit of {} s",
                field, seconds, KXTestRobot::defaultTimeLimit);
            timed = false;
        }
    }
    return timed;
}

/// Whether each step of the route is an action that ends, and, where `limited`, whether all that
/// the steps take at the least, on a clock that runs at `pace`, is within the route's limit.
bool stepsCanBeFollowed(const State& state, bool limited, float pace) {
    bool followable = true;
    // The least time that the steps can take: the way from the hero's start, and from where a wait
    // leaves him, is not known, and is left out.
    double least = 0.0;
    // Where the previous step ended, or empty when that is unknown. Take a Move to (0, 0), a Move
    // to (6, 8) at speed 5, then a Wait of 3: the first adds nothing, the second 10 / 5 = 2 s, the
    // wait 3 s, so least is 5. A Move after that adds nothing again.
    std::optional<Vec2> from;
    for (std::size_t i = 0; i < state.actions.size(); ++i) {
        const KXTestRobot::LevelActionBlock& block = state.actions[i];
        // Read from a number, an action can be any of them or none.
        if (const auto action = static_cast<int>(block.action);
            action < static_cast<int>(LevelAction::Attack) ||
            action > static_cast<int>(LevelAction::Wait)) {
            engine::log::error(
                "step {} of the test robot's route \"{}\" has the action {}, which is none of "
                "Attack (0), Move (1), DownSlam (2) and Wait (3)",
                i + 1, state.name, action);
            followable = false;
            continue;
        }
        const Vec2 to = block.pos;
        // For a Wait, speed holds seconds and any finite number ends. The other actions travel to
        // pos, so they need a speed above zero, which NaN is not, and a goal with finite
        // coordinates.
        const bool ends = block.action == LevelAction::Wait
                              ? std::isfinite(block.speed)
                              : block.speed > 0.0f && std::isfinite(to.x) && std::isfinite(to.y);
        if (!ends) {
            engine::log::error(
                "step {} of the test robot's route \"{}\" would never end: its speed is {}, its "
                "goal [{}, {}]",
                i + 1, state.name, block.speed, block.pos.x, block.pos.y);
            followable = false;
            continue;
        }
        if (block.action == LevelAction::Wait) {
            // A negative wait ends at once, and must not take time off the sum.
            least += std::max(block.speed, 0.0f);
            from.reset();
        } else {
            least += from ? std::hypot(double{to.x} - from->x, double{to.y} - from->y) / block.speed
                          : 0.0;
            from = to;
        }
        // Steps run on the game's clock and the limit on real time: 90 s of steps at a pace of 1.5
        // take 60 s. The sum never shrinks, so the first step past the limit settles it, and going
        // on would only repeat the error for each later step.
        if (limited && least / pace > state.timeLimit) {
            engine::log::error(
                "step {} of the test robot's route \"{}\" would end only after {} s, past the "
                "route's time limit of {} s",
                i + 1, state.name, static_cast<float>(least / pace), state.timeLimit);
            return false;
        }
    }
    return followable;
}

/// Whether the route leads to a level, has a time limit, and has steps that can be followed.
bool routeCanBeFollowed(const State& state, float pace) {
    bool followable = true;
    const KXMapData::LevelInfo* level = KXMapData::Shared()->tryGetLevel(state.levelPath);
    // subLevel counts from zero: in a level with 3 sublevels, 2 is the last that passes.
    if (!level || state.levelPath.subLevel >= std::ssize(level->subLevels)) {
        engine::log::error("the test robot's route \"{}\" leads to no level {}", state.name,
                           state.levelPath.ToString());
        followable = false;
    }
    const bool limited = state.timeLimit > 0.0f && std::isfinite(state.timeLimit);
    if (!limited) {
        engine::log::error(
            "the test robot's route \"{}\" has a time limit of {} s, where it needs a number "
            "above 0",
            state.name, state.timeLimit);
        followable = false;
    }
    // The steps are checked before followable is looked at, so that their faults are logged even
    // when the level or the limit has already failed the route.
    return stepsCanBeFollowed(state, limited, pace) && followable;
}

}  // namespace

// A step is written either as a map of its fields or, in short, as three numbers: [3, 4, 5] is a
// Move to (3, 4) at speed 5.
void KXTestRobot::LevelActionBlock::readFrom(const engine::Node& node, engine::Reader& reader) {
    if (node.isMap()) {
        reader.readFields(node, *this);
        return;
    }
    float numbers[3];
    engine::Reader::readNumbers(node, numbers, 3, 3);
    *this = {LevelAction::Move, {numbers[0], numbers[1], 0.0f}, numbers[2]};
}

void KXTestRobot::LevelActionBlock::describe(engine::TypeBuilder<LevelActionBlock>& type) {
    type.field("action", &LevelActionBlock::action)
        .field("pos", &LevelActionBlock::pos)
        .field("speed", &LevelActionBlock::speed);
}

void KXTestRobot::State::describe(engine::TypeBuilder<State>& type) {
    type.field("name", &State::name)
        .field("levelPath", &State::levelPath)
        .field("actions", &State::actions)
        .field("timeLimit", &State::timeLimit);
}

void KXTestRobot::describe(engine::TypeBuilder<KXTestRobot>& type) {
    type.field("states", &KXTestRobot::States)
        .field("mainMenuTime", &KXTestRobot::mainMenuTime)
        .field("initialLevelSelectMenuTime", &KXTestRobot::initialLevelSelectMenuTime)
        .field("betweenLevelSelectMenuTime", &KXTestRobot::betweenLevelSelectMenuTime)
        .field("gameOverDuration", &KXTestRobot::gameOverDuration);
}
ENGINE_REGISTER(KXTestRobot);

void KXTestRobot::whenStarted() {
    // A route that cannot be followed to its end would hold the robot, and the run that waits for
    // it, for ever.
    if (!canBeFollowed()) {
        endFailing();
    }
}

// Both the check at the start and an overrun end here. eachPhysicsStep looks at failed_ before all
// else, so no further menu is opened and no step is taken.
void KXTestRobot::endFailing() {
    // It goes at the end of the frame, and may have more steps of it to run before then.
    failed_ = true;
    engine::destroy(object());
    engine::quitFailing();
}

// A time scale of 1.2 gives a pace of 1.2, while 0.5 still counts as 1. The higher pace makes the
// estimated time shorter, so that a route is refused only when even its least time is too long.
bool KXTestRobot::canBeFollowed() const {
    // Steps are timed on the game's clock, which a level runs at this pace to the time limit's, or
    // slower.
    const float pace = std::max(KXGameValues::Shared()->gamePlayTimeScale, 1.0f);
    bool followable = screensAreTimed(*this);
    for (const State& state : States) {
        // The call stands before the `&&` so that one bad route does not keep the others from
        // being checked and logged.
        followable = routeCanBeFollowed(state, pace) && followable;
    }
    return followable;
}

// Ends the run when the current route has used up its limit. Returns true only when it has just
// done so, and the caller must then leave the step alone.
bool KXTestRobot::hasOverrun() {
    // A route is under way from the request to open its level until the game-over menu shows.
    // Finishing the steps is not enough: a level that does not end after them still runs into the
    // limit. Time spent holding the menu is not counted.
    const bool underWay =
        mode_ == StateMode::PlayLevel ||
        (mode_ == StateMode::GameOverScreen && !started_ && !menus().isMenuOpen(menus().gameOver));
    if (!underWay || route_ >= States.size()) {
        return false;
    }
    const State& state = States[route_];
    // Real time, so a level that runs slowed down uses up its limit with fewer game seconds
    // played.
    const float spent = engine::time::unscaledNow() - routeStart_;
    if (spent <= state.timeLimit) {
        return false;
    }
    // Counts finished steps, so the one in progress is the next: with 2 of 5 done, the log says
    // step 3 of 5.
    const std::size_t done = actionProgress_.blocksDone();
    const std::string where =
        mode_ == StateMode::PlayLevel && !started_ ? "its level never opened"
        : mode_ == StateMode::PlayLevel && done < state.actions.size()
            ? fmt::format("it was at step {} of {}", done + 1, state.actions.size())
        : state.actions.empty()
            ? "it has no steps"
            : fmt::format("it had done its last step, step {}", state.actions.size());
    engine::log::error(
        "the test robot's route \"{}\" did not reach the end of its level {} within its time "
        "limit of {} s: {}",
        state.name, state.levelPath.ToString(), state.timeLimit, where);
    endFailing();
    return true;
}

void KXTestRobot::log(std::string_view message) {
    engine::log::info("{}: {}", message, engine::time::unscaledDelta());
}

void KXTestRobot::eachPhysicsStep() {
    // The order matters: hasOverrun asks the menu manager about the game-over menu, so it may run
    // only once the manager is known to exist.
    if (failed_ || !KXLevelContext::Shared()->menuManager || hasOverrun()) {
        return;
    }
    switch (mode_) {
        case StateMode::MainMenu:
            updateMainMenu();
            break;
        case StateMode::InitialLevelSelectMenu:
            updateLevelSelect(initialLevelSelectMenuTime);
            break;
        case StateMode::PlayLevel:
            updateLevelActions();
            break;
        case StateMode::BetweenLevelSelectMeu:
            updateLevelSelect(betweenLevelSelectMenuTime);
            break;
        case StateMode::GameOverScreen:
            updateGameOver();
            break;
    }
}

void KXTestRobot::startTimer() {
    started_ = true;
    startTime_ = engine::time::unscaledNow();
}

// Holds a screen for its duration across repeated calls. The first call that finds the screen open
// starts the timer; from then on screenShows is ignored. The one call that returns true also
// clears started_, leaving the timer ready for the next mode.
bool KXTestRobot::hasStayed(bool screenShows, float duration) {
    if (!started_) {
        if (screenShows) {
            startTimer();
        }
        return false;
    }
    // With a timer started at 10 s and a duration of 2 s, the call at 12 s still returns false and
    // the first one after it returns true.
    started_ = engine::time::unscaledNow() - startTime_ <= duration;
    return !started_;
}

void KXTestRobot::updateMainMenu() {
    const bool titleShows = menus().isMenuOpen(menus().mainMenu);
    // Must come before hasStayed, which sets started_ on this same step: that is what keeps the
    // clearing to once.
    if (titleShows && !started_) {
        KXLevelContext::Shared()->LevelProgress().PersistentState().clearGameState(std::nullopt);
    }
    if (hasStayed(titleShows, mainMenuTime)) {
        mode_ = StateMode::InitialLevelSelectMenu;
        menus().mainMenu->triggerPlay();
    }
}

void KXTestRobot::updateLevelSelect(float duration) {
    if (hasStayed(menus().isLevelSelectMenuOpen(), duration)) {
        mode_ = StateMode::PlayLevel;
        startLevelState();
    }
}

void KXTestRobot::startLevelState() {
    if (nextLevelState_ < States.size()) {
        // route_ stays on the level being played, while nextLevelState_ moves on as soon as its
        // steps are done. The overrun check and the game-over log still need the old one.
        route_ = nextLevelState_;
        // Taken before the level is asked for, so its loading time counts against the limit.
        routeStart_ = engine::time::unscaledNow();
        menus().triggerOpenLevelFromMenu(States[nextLevelState_].levelPath);
    } else {
        // Every route has been played, or there were none: the app quits the normal way, not
        // through endFailing.
        engine::destroy(object());
        OrvexExtensionMethods::quitApp();
    }
}

void KXTestRobot::updateLevelActions() {
    const Ref<KXMap> map = KXLevelContext::Shared()->CurrentMap();
    if (!map) {
        return;
    }
    // Here started_ means that actionProgress has taken hold of this map. The first step with a
    // map only does that, and the route's steps begin on the next. Once updateProgress finds none
    // left, finish lets the map go and the mode changes.
    if (!started_) {
        startTimer();
        actionProgress_.reset(*map);
    } else if (!actionProgress_.finishReported() &&
               !actionProgress_.updateProgress(States.at(nextLevelState_).actions) &&
               actionProgress_.finish()) {
        started_ = false;
        ++nextLevelState_;
        mode_ = StateMode::GameOverScreen;
    }
}

void KXTestRobot::updateGameOver() {
    const bool shows = menus().isMenuOpen(menus().gameOver);
    // Tested before hasStayed starts the timer, so the time is logged once, on the step that first
    // finds the menu open.
    if (shows && !started_) {
        // What the route took, to set its time limit by.
        engine::log::info("the test robot's route \"{}\" reached the end of its level in {} s",
                          States.at(route_).name, engine::time::unscaledNow() - routeStart_);
    }
    if (hasStayed(shows, gameOverDuration)) {
        mode_ = StateMode::BetweenLevelSelectMeu;
        menus().goFromGameToMap(menus().gameOver->levelCompletition());
    }
}

// currentPos_ is a guide point that travels the route ahead of the hero. It starts at his body, so
// that the first pull does not begin with a jump.
void KXTestRobot::actionProgress::reset(KXMap& map) {
    map_ = map;
    nextAction_ = 0;
    currentPos_ = CharRb().position();
}

engine::Body& KXTestRobot::actionProgress::CharRb() const {
    return map_->character->rb();
}

// Lets go of the map, and returns true only if one was held, so a second call reports false.
bool KXTestRobot::actionProgress::finish() {
    return std::exchange(map_, nullptr) != nullptr;
}

// Returns whether there was a step to work on, not whether one remains. The call that completes
// the last of 3 steps still returns true; the next returns false.
bool KXTestRobot::actionProgress::updateProgress(const std::vector<LevelActionBlock>& blocks) {
    if (nextAction_ >= blocks.size()) {
        return false;
    }
    // Keeps referring to the step this call began with, even after nextAction has moved the index
    // on.
    const LevelActionBlock& block = blocks[nextAction_];
    if (block.action != LevelAction::Wait) {
        pullToward(block);
    } else if (engine::time::stepNow() - startTime_ >= block.speed) {
        // The hero is not steered during a wait and may have moved, so the guide point starts
        // again from where he is now.
        currentPos_ = CharRb().position();
        nextAction();
    }
    if (block.action == LevelAction::Attack || block.action == LevelAction::DownSlam) {
        const walkType type =
            block.action == LevelAction::Attack ? walkType::attack : walkType::downgesture;
        // Names no target, because pullToward does the moving. It is given again on every physics
        // step for as long as the attack or slam lasts.
        map_->walkToTarget(WalkArgs::construct(Vec2(engine::notSet), false, type));
    }
    KXCharacter2& hero = *map_->character;
    // Refilled on every step, so that damage does not add up over a route.
    if (hero.health() < hero.maxHealth()) {
        hero.setHealth(hero.maxHealth());
    }
    return true;
}

// Moves the guide point towards the goal at the step's speed, then sends the hero after it. At
// speed 5 with steps of 0.02 s it covers 0.1 a step: a goal 0.25 away is 0.05 away after two
// steps, and the third lands on it exactly.
void KXTestRobot::actionProgress::pullToward(const LevelActionBlock& block) {
    const Vec2 target = block.pos;
    const float step = block.speed * engine::time::stepLength;
    // Snapping to the goal within one step's reach prevents overshooting, and keeps a zero-length
    // vector from being normalized below.
    if (engine::lengthSquared(target - currentPos_) <= step * step) {
        currentPos_ = target;
        nextAction();
    } else {
        currentPos_ += engine::normalized(target - currentPos_) * step;
    }
    // The velocity that would bring his centre of mass to the guide point in one step: 0.1 away
    // over 0.02 s gives 5. It is worked out from where he really is, so a push or a lag is made up
    // rather than carried along.
    CharRb().setVelocity((currentPos_ - CharRb().worldCenterOfMass()) / engine::time::stepLength);
}

// Interrupts what the hero is doing, so that an attack does not run on into the next step, and
// restarts the clock by which a following Wait is measured.
void KXTestRobot::actionProgress::nextAction() {
    map_->character->character().interrupCurrentAction();
    ++nextAction_;
    startTime_ = engine::time::stepNow();
}

}  // namespace quillon
