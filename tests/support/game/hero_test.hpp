#pragma once

#include "characters/mushrooms/mushroom.hpp"
#include "characters/player/player.hpp"
#include "engine/input/inject.hpp"
#include "engine/physics/body.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "support/game/game_test.hpp"

namespace quillon {

/// The real game on ground of the test's own making, with the hero at the origin.
class HeroTest : public GameTest {
protected:
    using Key = engine::input::Key;

    /// Flat ground at y = 0.
    static std::string floor(float from = -60, float to = 60);
    /// A block of ground with that outline.
    static std::string ground(std::string_view points, std::string_view layer = "ground");

    /// `things` are all of the level's objects, and `mapFields` go to its root.
    void enter(const std::vector<std::string>& things, std::string_view mapFields = "");
    /// Call it before `enter`.
    void useTouchScheme();

    /// Of his feet, as the physics has it.
    static Vec2 position() { return hero().rb().position(); }
    static std::vector<Ref<KXMushroom2>> mushrooms() {
        return engine::findComponents<KXMushroom2>();
    }

    static void press(Key key) { engine::input::inject::key(key, true); }
    static void release(Key key) { engine::input::inject::key(key, false); }
    /// Puts his feet there, off the ground, and runs one step.
    void place(Vec2 point);
    /// Runs until he falls, and answers the height that he reached.
    float apex();
    /// Runs until he has come to rest on the ground.
    bool land();
};

}  // namespace quillon
