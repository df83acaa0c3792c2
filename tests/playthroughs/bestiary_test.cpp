/*
 * Plays the game's enemies and breakables against the hero in a small yard and checks wounds,
 * kills, pay and footholds. enter() writes the yard with one creature or object in it and launches
 * it as the first level, after which the tests steer him and wait on conditions. Entering again
 * replaces the yard, which is how one test meets two creatures. A wound is read as health below 3,
 * his unhurt value.
 */
#include "characters/walking_character.hpp"
#include "enemies/projectiles/basic_bullet.hpp"
#include "engine/audio/audio.hpp"
#include "game/level/map.hpp"
#include "playthroughs/fighting.hpp"

namespace quillon::playthroughs {
namespace {

constexpr Vec2 anywhere{50.0f, 50.0f};

/// The game's own enemies against its own hero, in a walled yard with him at the origin and a ledge
/// high above.
class Yard : public Playthrough {
protected:
    // Level one's reference is pointed at the yard, so launching 0.0.0 loads it. The floor is at
    // height 0 from x = -9 to 14, between walls 8 high, and the ledge's top is at 12 from x = 2 to
    // 8. The YAML's own braces are doubled for fmt.
    void enter(std::string_view kind, Vec2 place) {
        writeContent("Tests/yard.yaml", fmt::format(R"(
include: /Quillon/Levels/wood
set: {{KXMap: {{boundaries: [-20, -6, 70, 30], exitPoint: [40, 8]}}}}
children:
  - include: /Quillon/Terrain/meadow
    set: {{KXLayer: {{points: [[-30, 8], [-9, 8], [-9, 0], [14, 0], [14, 8], [60, 8], [60, -9], [-30, -9]]}}}}
  - {{include: /Quillon/Terrain/rock, set: {{KXLayer: {{points: [[2, 12], [8, 12], [8, 10], [2, 10]]}}}}}}
  - {{include: /Quillon/Enemies/{}, position: [{}, {}]}}
)",
                                                    kind, place.x, place.y));
        writeContent("Quillon/Levels/References/w1_l1.yaml",
                     "type: KXMapReference\nmap: /Tests/yard");
        launchLevel("0.0.0");
    }

    KXAmount& health() const { return hero().character().health; }

    /// This asks whether blows tell, not how well he dodges, so his wounds are mended as he goes.
    void beatEveryone() {
        const auto won = [this] {
            health().setCurrent(3.0f);
            const auto foe = nearestFoe(*this, anywhere);
            if (foe) {
                spar(*this, *foe);
            }
            return !foe;
        };
        waitUntil("the last foe to fall", won, 40.0f);
        // The last foe may fall in mid-blow, so attack is released and he is brought to a stand.
        hold(Move::Attack, false);
        lean(0);
    }
};

TEST_F(Yard, ABeetleTakesTwoLandingsAndPaysFiveCoinsButABurrPricks) {
    enter("beetle", {-5, 0});
    int coins = 0;
    level().coinCollected.add([&](int amount) { coins += amount; });
    // Steers him each time it is asked, and ends on a kill or a wound alike; the checks after it
    // tell which of the two it was.
    const auto landOnIt = [this] {
        const auto foe = nearestFoe(*this, anywhere);
        steerToward(foe ? foe->center().x : 0.0f);
        return !foe || health().current() < 3.0f;
    };
    wait(0.4f);
    tap(Move::Jump);
    waitUntil("the beetle to fall", landOnIt);
    EXPECT_EQ(health().current(), 3.0f);
    EXPECT_EQ(engine::audio::postCount("Enemy_Hurt"), 1);
    EXPECT_EQ(coins, 5);

    enter("burr", {-4.5, 0});
    wait(0.4f);
    tap(Move::Jump);
    waitUntil("the prick", landOnIt);
    EXPECT_TRUE(nearestFoe(*this, anywhere));
}

TEST_F(Yard, ASpitterKeepsToItsLedgeForAMinute) {
    enter("spitter", {5, 12});
    const auto spitter = nearestFoe(*this, anywhere);
    int turns = 0;
    int shots = 0;
    bool flying = false;
    // Samples every 0.2 seconds. A shot counts when bullets appear where there were none at the
    // last look, so two in the air at once count as one.
    for (bool right = false; engine::time::now() < 60.0f; wait(0.2f)) {
        turns += std::exchange(right, spitter->facingRight()) != spitter->facingRight();
        const bool wasFlying =
            std::exchange(flying, !level().componentsInChildren<KXBasicBullet>().empty());
        shots += flying && !wasFlying;
        // Half a unit under the ledge's top at 12, so a fall ends the test.
        ASSERT_GT(spitter->bottom().y, 11.5f);
    }
    EXPECT_GE(turns, 4);
    EXPECT_GE(shots, 15);
}

TEST_F(Yard, PotsAndCratesBarTheWayUntilTheyAreBrokenAndThenPay) {
    for (const auto& [kind, worth] : {std::pair{"pot", 3}, std::pair{"crate", 5}}) {
        enter(kind, {3, 0});
        int coins = 0;
        level().coinCollected.add([&](int amount) { coins += amount; });
        lean(1);
        wait(1.5f);
        EXPECT_LT(feet().x, 3.0f) << kind;
        EXPECT_EQ(coins, 0) << kind;

        fightTo(*this, 5.0f);
        wait(1.0f);
        // Goes back over the spot for coins that may lie behind him.
        walkTo(1.0f);
        EXPECT_EQ(coins, worth) << kind;
    }
}

TEST_F(Yard, ASeedGrowsALeafToStandOnAtTheNextSwing) {
    enter("seed_sack", {2, 0});
    walkTo(4.0f);
    tap(Move::Attack);
    wait(1.0f);
    jumpTo(feet().x + 1.8f);
    // The ground is at 0, so this height means that he landed on the leaf.
    EXPECT_NEAR(feet().y, 1.35f, 0.2f);
}

struct Meeting {
    // Names the file under Enemies and also the test, so it must be unique and hold only letters,
    // digits and underscores.
    const char* kind;
    Vec2 place;
};

class Bestiary : public Yard, public ::testing::WithParamInterface<Meeting> {};

TEST_P(Bestiary, HurtsAHeroWhoStandsStillAndFallsToHisTrowel) {
    enter(GetParam().kind, GetParam().place);
    waitUntil(
        "a wound", [this] { return health().current() < 3.0f; }, 20.0f);
    photograph(GetParam().kind);

    beatEveryone();
    // The one left is the hero himself.
    waitUntil("the fallen to be cleared away", [this] {
        return level().componentsInChildren<NVWalkingGameCharacter>().size() == 1;
    });
}

const Meeting meetings[] = {
    {"archer", {7, 0}},   {"beetle", {3, 0}},
    {"bomber", {6, 0}},   {"burr", {3.2, 0}},
    {"conker", {0, 5}},   {"glow_beetle", {6, 0}},
    {"hopper", {4.5, 0}}, {"lantern_moth", {1.8, 0.6}},
    {"moth", {5, 0}},     {"mother_burr", {5, 0}},
    {"pod", {4.2, 0}},    {"slinger", {7, 0}},
    {"spider", {1.2, 1}}, {"spitter", {7, 0}},
    {"stag", {5.5, 0}},   {"thistle", {2.2, 0}},
    {"warden", {6, 0}},
};
INSTANTIATE_TEST_SUITE_P(Each, Bestiary, ::testing::ValuesIn(meetings),
                         [](const auto& test) { return test.param.kind; });

}  // namespace
}  // namespace quillon::playthroughs
