/*
 * Drives the game one frame at a time and steers the hero by what it reads from the level. Every
 * wait ends up in `frame`, which moves the hands, runs the game and takes the timed pictures.
 * `waitUntil` adds a condition and a time limit to that, `survive` adds the hero's death as a
 * failure, and the ways of getting about are built on `survive`. Failures are thrown as
 * runtime_error. A launch has to come first, since it provides the hands and the scene.
 */
#include "playthroughs/playthrough.hpp"

#include "engine/render/screen.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "hud/in_level/game_hud.hpp"
#include "menus/loading_curtain.hpp"
#include "menus/menu_manager.hpp"
#include "platform/storage/storage_thread.hpp"

namespace quillon::playthroughs {

namespace {

constexpr float filmInterval = 1.5f;
constexpr float closeEnough = 0.2f;
/// How far ahead, in seconds, the steering looks so as not to overshoot.
constexpr float foresight = 0.15f;

// Zero counts as left, so the answer is never 0.
int directionOf(float offset) {
    return offset > 0.0f ? 1 : -1;
}

}  // namespace

Playthrough::Playthrough() {
    frameTime = 1.0 / 60.0;
}

void Playthrough::launch() {
    restart();
    use<KeyboardHands>();
    nextPictureTime_ = filmInterval;
    engine::loadScene("main");
    frame();
}

void Playthrough::launchLevel(const std::string& level) {
    options.level = level;
    launch();
    // Cleared so that a later plain launch, such as the one in `quitAndResume`, comes to the title
    // and not straight into this level.
    options.level.clear();
    waitUntil("the level to open", [this] { return inLevel(); });
}

void Playthrough::loseALife() {
    const Ref<KXMap> before = level();
    level().killCharacterFromMenu();
    awaitTheCurtainLifting(before);
}

void Playthrough::quitAndResume() {
    launch();
    leaveTitle();
    awaitTheCurtainLifting(nullptr);
}

void Playthrough::awaitTheCurtainLifting(const Ref<KXMap>& before) {
    waitUntil("the curtain to lift", [&] {
        // `before` turns empty when the old level is destroyed. Without that test the old level
        // could pass for the new one; after a fresh launch it is null from the start.
        return !before && KXLevelContext::Shared()->CurrentMap() &&
               KXMenuLoading::shared()->state() == KXMenuLoading::State::afterLoading;
    });
}

KXMenuManager& Playthrough::menus() const {
    return *KXLevelContext::Shared()->menuManager;
}

KXMap& Playthrough::level() const {
    return *KXLevelContext::Shared()->CurrentMap();
}

KXCharacter2& Playthrough::hero() const {
    return *level().character;
}

bool Playthrough::inLevel() const {
    // The map is tested first, as `gameHud` belongs to play in a level.
    return KXLevelContext::Shared()->CurrentMap() && menus().isMenuOpen(menus().gameHud) &&
           !KXMenuLoading::shared()->isOpen();
}

Vec2 Playthrough::placeOf(std::string_view objectName) const {
    return engine::findObject(objectName)->transform().position();
}

void Playthrough::tap(Move move) {
    // Held for two frames and released for one, so that two taps in a row are two presses.
    hold(move, true);
    frame();
    frame();
    hold(move, false);
    frame();
}

void Playthrough::wait(float seconds) {
    for (double waited = 0.0; waited < seconds; waited += frameTime) {
        frame();
    }
}

void Playthrough::waitUntil(std::string_view what, Condition done, float seconds) {
    // The condition is tested before the first frame, so one that already holds costs no frame.
    // Time is counted in frames run: 12 s at 60 a second is about 720.
    for (double waited = 0.0; !done(); waited += frameTime) {
        if (waited > seconds) {
            photograph("stuck");
            // `feet` needs a hero, so the place is given just when a level is shown.
            const std::string where =
                inLevel() ? fmt::format(", at ({:.1f}, {:.1f})", feet().x, feet().y) : "";
            throw std::runtime_error(fmt::format("gave up waiting for {}{}", what, where));
        }
        frame();
    }
}

void Playthrough::runTo(float x) {
    const int direction = directionOf(x - feet().x);
    lean(direction);
    // Ends when the target changes sides: running right to 97.2, he is done at 97.2 or beyond. He
    // is still running then.
    survive(fmt::format("the run to {}", x),
            [&] { return directionOf(x - feet().x) != direction; });
}

void Playthrough::walkTo(float x) {
    runTo(x);
    lean(0);
    // He may slide past `x` while he slows down.
    survive("a halt", [this] { return hero().onGround() && std::abs(hero().velocity().x) < 0.5f; });
}

void Playthrough::jumpTo(float x) {
    steerToward(x);
    takeOff();
    landAt(x);
}

void Playthrough::jumpUpTo(float x, float y) {
    lean(0);
    takeOff();
    survive(fmt::format("the rise to {}", y), [&] { return feet().y > y; });
    landAt(x);
}

void Playthrough::landAt(float x) {
    survive(fmt::format("the landing at {}", x), [&] {
        steerToward(x);
        return hero().onGround() || hero().climbing();
    });
}

void Playthrough::steerToward(float x) {
    // Aims from where his speed will take him. At 9 with speed 6 and a target of 10, the offset is
    // 10 - 9 - 0.9 = 0.1, so he already lets go.
    const float offset = x - feet().x - hero().velocity().x * foresight;
    lean(std::abs(offset) < closeEnough ? 0 : directionOf(offset));
}

void Playthrough::runToExit(int direction) {
    const Ref<KXMap> playing = level();
    // The reference empties if the level is replaced before its completed state is seen, which
    // counts as having left.
    lean(direction);
    waitUntil("the exit",
              [&] { return !playing || playing->playerState() == KXMap::PlayerState::completed; });
    lean(0);
}

void Playthrough::photograph(const std::string& label) {
    if (const char* film = std::getenv("QUILLON_FILM")) {
        engine::screen::saveCapture(fmt::format("{}/{:03}_{}.png", film, ++pictures_, label));
    }
}

void Playthrough::frame() {
    // The storage thread answers a save when it is done, and the answer lights a lantern, whose
    // sparks draw on the game's one random source: a frame sooner or later, and the foes after it
    // choose otherwise. Waiting for it here keeps a route the same from one run to the next.
    DataListThread::Flush();
    // The hands move first, so that the frame below sees their input.
    hands_->advance();
    runGameFrame();
    if (engine::time::unscaledNow() >= nextPictureTime_) {
        nextPictureTime_ += filmInterval;
        photograph(inLevel() ? fmt::format("x{:.0f}", feet().x) : "menu");
    }
}

void Playthrough::survive(std::string_view what, Condition done) {
    waitUntil(what, [&] {
        // Tested before `done`, so a step that is met by dying still fails.
        if (hero().dead() || level().playerState() == KXMap::PlayerState::died) {
            photograph("dead");
            throw std::runtime_error(
                fmt::format("died during {}, at ({:.1f}, {:.1f})", what, feet().x, feet().y));
        }
        return done();
    });
}

void Playthrough::takeOff() {
    tap(Move::Jump);
    // Without this wait, `landAt` would find him still on the ground and end at once.
    survive("the take-off", [this] { return !hero().onGround() && hero().velocity().y > 0.0f; });
}

}  // namespace quillon::playthroughs
