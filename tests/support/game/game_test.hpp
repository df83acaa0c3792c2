#pragma once

#include "characters/player/player.hpp"
#include "engine/input/key.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "support/engine_test.hpp"

namespace quillon {
class KXGameHud2;
}

namespace testing_support {

/// Runs the real game, with its context, hero, controls and HUD, on a level written in the test.
///
/// A frame is one physics step of the level. `run` counts unscaled seconds, and `play` game time.
class GameTest : public ContentTest {
protected:
    GameTest();

    /// Starts the game afresh, on the same saves, with this as level 0.0.0. The hero stands at the
    /// origin of flat ground from x = -50 to 100, and the exit is at x = 90. `children` is a YAML
    /// list of objects; `mapFields` overrides those of the level root, as in "exitPoint: [5, 0]".
    quillon::KXMap& playLevel(std::string_view children = {}, std::string_view mapFields = {});
    /// Writes such a level, and answers the path of its reference for a catalogue of the test's
    /// own.
    std::string writeLevel(const std::string& name, std::string_view children = {},
                           std::string_view mapFields = {});
    /// Starts the game afresh in a level of the catalogue, such as "0.1.2".
    quillon::KXMap& openLevel(const std::string& path);
    /// Starts the game afresh, as a player would, but for the intro video.
    void startGame(std::string scene = "without_intro");

    static quillon::KXLevelContext& context() { return *quillon::KXLevelContext::Shared(); }
    static quillon::KXMap& map() { return *context().CurrentMap(); }
    static quillon::KXCharacter2& hero() { return *map().character; }
    static quillon::KXGameHud2& hud();
    /// Of his feet.
    static engine::Vec2 heroPosition() { return hero().worldBottomPos(); }
    static void placeHero(engine::Vec2 position);

    /// The first `T` in the level.
    template <class T>
    static T& find() {
        return *map().componentInChildren<T>(true);
    }

    void play(float gameSeconds);
    /// Presses the key, and lets one frame see it.
    void tap(engine::input::Key key);
    void hold(engine::input::Key key, float gameSeconds);
    /// Takes the menu cursor to an element with the arrow keys, and confirms. Throws without a way.
    void chooseByKeys(const engine::Component& element);
    /// Runs until another level root has taken over and the curtain has gone.
    [[nodiscard]] bool runUntilReloaded(float seconds = 10.0f);
    [[nodiscard]] bool runUntilCurtainHasGone();

private:
    void boot(std::string scene, std::string level);
};

}  // namespace testing_support

using testing_support::GameTest;
