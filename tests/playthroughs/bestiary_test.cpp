#include "characters/walking_character.hpp"
#include "game/level/map.hpp"
#include "playthroughs/fighting.hpp"

namespace quillon::playthroughs {
namespace {

constexpr Vec2 anywhere{50.0f, 50.0f};

/// The game's own enemies against its own hero, in a walled yard with him at the origin.
class Yard : public Playthrough {
protected:
    void enter(std::string_view kind, Vec2 place) {
        writeContent("Tests/yard.yaml", fmt::format(R"(
include: /Quillon/Levels/wood
set: {{KXMap: {{boundaries: [-20, -6, 70, 30], exitPoint: [40, 8]}}}}
children:
  - include: /Quillon/Terrain/meadow
    set: {{KXLayer: {{points: [[-30, 8], [-9, 8], [-9, 0], [14, 0], [14, 8], [60, 8], [60, -9], [-30, -9]]}}}}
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
        hold(Move::Attack, false);
        lean(0);
    }
};

struct Meeting {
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
