/*
 * Gives the tool tests a game fixture with GUI input whose tuning values can be overridden before
 * the game starts.
 */
#pragma once

#include <sstream>

#include "engine/runtime/files.hpp"
#include "support/game/game_test.hpp"
#include "support/gui_input.hpp"

namespace testing_support {

class ToolsTest : public WithGui<GameTest> {
protected:
    /// Sets tuning values for the next start, on top of the game's own.
    void tune(std::string_view lines) {
        std::istringstream own(
            *engine::files::read(QUILLON_SOURCE_CONTENT "/Shared/GameValues.yaml"));
        std::string merged;
        for (std::string line; std::getline(own, line);) {
            // A line is dropped when its text up to the first colon occurs in `lines`, so
            // `benchmarkRobots: [/robot]` displaces an own `benchmarkRobots:` line.
            const bool replaced = line.find(':') != line.npos &&
                                  lines.find(line.substr(0, line.find(':') + 1)) != lines.npos;
            merged += replaced ? "" : line + "\n";
        }
        writeContent("Shared/GameValues.yaml", merged + std::string(lines));
    }
};

}  // namespace testing_support

using testing_support::ToolsTest;
