/*
 * Plays flat levels whose wired objects can report to a probe added to the level, and looks up
 * bodies by object name.
 */
#include "support/game/wired_level_test.hpp"

#include <regex>

#include "engine/data/asset_sources.hpp"
#include "engine/physics/body.hpp"

namespace testing_support {

void WiredLevelTest::playWired(std::string children, std::string_view mapFields) {
    // Takes ten leading spaces off the lines after the first, so an indented literal lines up with
    // the appended probe: twelve spaces become two.
    children = std::regex_replace(children, std::regex("\n {10}"), "\n");
    playLevel(children + "\n- components: [Probe: {id: probe}]", mapFields);
}

void WiredLevelTest::useTouchControls() {
    const std::string file = "Shared/GameValues.yaml";
    writeContent(
        file, std::regex_replace(*engine::readContentFile(file), std::regex("controlType: Joypad"),
                                 "controlType: Mushroom"));
}

engine::Body& WiredLevelTest::bodyOf(std::string_view objectName) {
    return *engine::findObject(objectName)->componentInChildren<engine::Body>();
}

void WiredLevelTest::visit(engine::Vec2 place, float seconds) {
    placeHero(place);
    play(seconds);
}

}  // namespace testing_support
