#include "game/level/map.hpp"
#include "playthroughs/routes.hpp"

namespace quillon::playthroughs::routes {

void credits(Playthrough& player) {
    player.lean(0);
    player.waitUntil(
        "the walk home",
        [&] { return player.level().playerState() == KXMap::PlayerState::completed; }, 60.0f);
}

TEST_F(Playthrough, TheCreditsWalkHomeByThemselvesAndEndAtTheTitle) {
    launchLevel("0.1.3");
    runTo(-3.0f);  // He can be steered back, and then carries on.
    credits(*this);
    leaveResults();
    EXPECT_TRUE(onTitle());
}

}  // namespace quillon::playthroughs::routes
