/*
 * Plays the levels in order in one sitting, from an empty save to the title screen after the
 * credits, using the route of each. Every leg relies on the one before to have opened and selected
 * its level.
 */
#include "game/context/level_context.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "playthroughs/routes.hpp"

namespace quillon::playthroughs {
namespace {

struct Leg {
    LevelPath path;
    void (*route)(Playthrough&);
};

const Leg journey[] = {
    {{0, 0, 0}, routes::level1_1}, {{0, 0, 1}, routes::level1_2}, {{0, 0, 2}, routes::level1_3},
    {{0, 0, 3}, routes::level1_4}, {{0, 1, 0}, routes::level2_1}, {{0, 1, 1}, routes::level2_2},
    {{0, 1, 2}, routes::level2_3}, {{0, 1, 3}, routes::credits},
};

using WholeGame = Playthrough;

TEST_F(WholeGame, PlaysFromAnEmptySaveFolderToTheCredits) {
    launch();
    passTitle();
    for (const Leg& leg : journey) {
        SCOPED_TRACE(leg.path.uniqueId());
        // The last boss leads straight into the credits.
        if (!inLevel()) {
            playSelectedLevel();
        }
        ASSERT_EQ(KXLevelContext::Shared()->currentPath(), leg.path);
        leg.route(*this);
        leaveResults();
    }
    EXPECT_TRUE(onTitle());

    // The second launch makes the progress come from what was saved, not from what the first run
    // still held in memory.
    launch();
    passTitle();
    for (const Leg& leg : journey) {
        EXPECT_TRUE(KXLevelContext::Shared()->progressData->isFinished(leg.path))
            << leg.path.uniqueId();
    }
}

}  // namespace
}  // namespace quillon::playthroughs
