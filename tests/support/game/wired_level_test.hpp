#pragma once

#include "support/game/game_test.hpp"
#include "support/game/probe.hpp"

namespace testing_support {

/// The real game, on a level whose wires can end at a Probe with the id `probe`.
class WiredLevelTest : public GameTest {
protected:
    /// `children` may be indented, by ten spaces.
    void playWired(std::string children, std::string_view mapFields = {});
    /// For the levels that are opened from now on.
    void useTouchControls();

    static std::string heard() { return find<quillon::Probe>().heard(); }
    static engine::Body& bodyOf(std::string_view objectName);
    void visit(engine::Vec2 place, float seconds = 0.2f);
};

}  // namespace testing_support
