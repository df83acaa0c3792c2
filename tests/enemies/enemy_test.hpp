#pragma once

#include "characters/controller.hpp"
#include "characters/player/player.hpp"
#include "characters/walking_character.hpp"
#include "enemies/projectiles/basic_bullet.hpp"
#include "engine/physics/all.hpp"
#include "support/game/game_test.hpp"
#include "support/game/probe.hpp"

namespace quillon {

/// The real game, with plain stand-ins for the enemies' own templates:
///
/// - "/figure": a look whose clips all last 1 s at speed 1. Group 0 idles, 1 walks, 2 is a single
///   clip, and 3 has two states.
/// - "/bullet": a weightless bullet of the enemies' side.
/// - "/enemy": a walker, 1 tall, with a detector `sense` (5 and 8), a reaction `hurt` and an
///   attack area `claw`.
class EnemyTest : public GameTest {
protected:
    void SetUp() override;

    /// Starts a level with one enemy at `x`. `components` is a YAML flow list without its brackets,
    /// and `actions` lists those to poll after the detector.
    NVWalkingGameCharacter& meet(float x, std::string_view components, std::string_view actions,
                                 std::string_view scenery = {});
    /// Touches `victim` with a weapon of the hero's for one step.
    void strike(const engine::Component& victim);
    /// The game time that passes until `done`.
    float timeUntil(engine::FunctionRef<bool()> done);
    /// Those in flight.
    static std::vector<Ref<KXBasicBullet>> bullets();
};

}  // namespace quillon
