/*
 * Builds levels from ground outlines and objects given as YAML text, and measures the hero's jumps
 * and landings by running frames until his state changes.
 */
#include "support/game/hero_test.hpp"

#include <fstream>
#include <sstream>

#include "physics/movers/feet.hpp"

namespace quillon {

std::string HeroTest::floor(float from, float to) {
    return ground(fmt::format("[[{0}, 0], [{1}, 0], [{1}, -4], [{0}, -4]]", from, to));
}

std::string HeroTest::ground(std::string_view points, std::string_view layer) {
    return fmt::format(
        "{{layer: {}, components: [Body: {{kind: Static}}, PolygonCollider: {{points: {}}}]}}",
        layer, points);
}

void HeroTest::enter(const std::vector<std::string>& things, std::string_view mapFields) {
    writeLevel("w1_l1", fmt::format("  [{}]", fmt::join(things, ", ")), mapFields);
    // `writeLevel` has just written a flat level with its own floor. This replaces it with a bare
    // one, so it must come after that call and before the level opens.
    writeContent("Tests/flat_level.yaml",
                 "{include: /Quillon/Levels/base, set: {KXMap: {boundaries: [-70, -18, 140, 90], "
                 "exitPoint: [65, 0]}}}");
    openLevel("0.0.0");
    play(0.5f);
}

void HeroTest::useTouchScheme() {
    std::ostringstream source;
    source << std::ifstream(QUILLON_SOURCE_CONTENT "/Shared/GameValues.yaml").rdbuf();
    std::string values = source.str();
    const std::string_view joypad = "controlType: Joypad";
    // `replace` throws if the text was not found, so the scheme cannot silently stay as it was.
    writeContent("Shared/GameValues.yaml",
                 values.replace(values.find(joypad), joypad.size(), "controlType: Mushroom"));
}

void HeroTest::place(Vec2 point) {
    placeHero(point);
    hero().feet().forceOnAir(0);
    runFrames();
}

float HeroTest::apex() {
    // Lets an upward speed build up first; at rest the condition below would hold at once.
    runFrames(2);
    runUntil([] { return hero().velocity().y <= 0; });
    return position().y;
}

bool HeroTest::land() {
    const bool landed = runUntil([] { return hero().onGround(); }, 3);
    play(0.3f);
    return landed;
}

}  // namespace quillon
