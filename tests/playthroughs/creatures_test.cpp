/*
 * Puts the hero beside one creature at a time and waits for what it does to him. Each test calls
 * meet first, which writes a small level, puts it in the place of the game's first one and
 * launches it. Only then do the hero, the level and the creature belong to the new game.
 */
#include "enemies/creatures/burping_beauty.hpp"
#include "game/level/map.hpp"
#include "playthroughs/playthrough.hpp"

namespace quillon::playthroughs {
namespace {

/// The game's own creatures, each alone on flat ground ahead of the hero.
class Creatures : public Playthrough {
protected:
    void meet(std::string_view kind) {
        // `kind` is pasted into a YAML mapping as it stands, so it may bring further keys:
        // "fire_newt, rotation: 90" also turns the creature.
        writeContent("Tests/glade.yaml", fmt::format(R"(
include: /Quillon/Levels/marsh
set: {{KXMap: {{boundaries: [-20, -6, 80, 30], exitPoint: [40, 0]}}}}
children:
  - include: /Quillon/Terrain/marsh
    set: {{KXLayer: {{points: [[-30, 0], [70, 0], [70, -9], [-30, -9]]}}}}
  - {{position: [6, 0], include: /Quillon/Creatures/{}}}
)",
                                                     kind));
        writeContent("Quillon/Levels/References/w1_l1.yaml",
                     "type: KXMapReference\nmap: /Tests/glade");
        launchLevel("0.0.0");
    }

    /// Keeps him at `x` until `done`.
    void loiterUntil(Condition done, float x = 6.0f) {
        // The default `x` of 6 is the very spot where meet puts the creature.
        waitUntil("the creature to strike", [&] {
            steerToward(x);
            return done();
        });
        lean(0);
    }
};

TEST_F(Creatures, CatchersTakeALife) {
    for (const char* kind : {"frog", "dragon_hole"}) {
        SCOPED_TRACE(kind);
        meet(kind);
        // Turns null when the map he was caught in is gone, which tells the new try from the old
        // level.
        const Ref<KXMap> first = level();
        loiterUntil([this] { return level().playerState() != KXMap::PlayerState::playing; });
        waitUntil("another try", [&] { return !first && inLevel(); });
    }
}

TEST_F(Creatures, FireBurns) {
    // Asks for the hero anew at each call, so it holds good across the launches below.
    const auto burnt = [this] { return hero().character().health.current() < 3.0f; };
    for (const char* kind : {"fire_lily", "snapdragon"}) {
        SCOPED_TRACE(kind);
        meet(kind);
        loiterUntil(burnt);
    }
    meet("fire_newt, rotation: 90");
    // He stands at 3 this time, three units short of the newt.
    loiterUntil(burnt, 3.0f);
}

TEST_F(Creatures, TheBurpingPlantLetsHimWalkOn) {
    meet("burping_plant");
    const auto plant = level().componentInChildren<KXBlurpingBeautyBody>();
    loiterUntil([&] { return plant->_state == KXBlurpingBeautyBody::State::Burping; });
    // The plant is at 6, so reaching 12 means getting past it.
    walkTo(12);
}

}  // namespace
}  // namespace quillon::playthroughs
