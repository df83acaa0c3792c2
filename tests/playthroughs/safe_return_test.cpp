#include "game/context/level_progress_manager.hpp"
#include "game/level/checkpoint.hpp"
#include "game/level/map.hpp"
#include "playthroughs/playthrough.hpp"

namespace quillon::playthroughs {
namespace {

/// How long the hero, put back at a lantern, stands still once the curtain has gone.
constexpr float standing = 3.0f;
/// Checkpoints are not kept within a few seconds of the start or of each other.
constexpr float checkpointHold = KXLevelProgressManager::MIN_CHECKPOINT_DELAY + 0.5f;

/// A hero put back at a lantern, after a lost life or a quit and resume, is not hit before he can
/// act: not while the curtain lifts, nor in the first seconds after.
class SafeReturnTest : public Playthrough {
public:
    float health() const { return hero().character().health.current(); }

    /// Stands at the lantern until it keeps him.
    void reach(std::size_t lantern) {
        const Ref<KXMapCheckpoint> checkpoint = level().checkpoints.at(lantern);
        const Vec2 at = checkpoint->Pos2();
        lean(0);
        hero().tr().setPosition2D(at + Vec2(-1.5f, 0.1f));
        waitUntil("the lantern", [&] {
            steerToward(at.x);
            return checkpoint->achieved();
        });
        lean(0);
    }

    /// From the first frame after a reload, with the hero standing still: when he is first hit, in
    /// seconds after the curtain has gone (below 0 while it still shows). None if he stands
    /// unhurt until `standing` seconds after it.
    std::optional<float> firstHit() {
        lean(0);
        const float unhurt = health();
        std::optional<float> hit;
        std::optional<double> sinceCurtain;
        waitUntil("the curtain to go, and a while", [&] {
            if (sinceCurtain) {
                *sinceCurtain += frameTime;
            } else if (inLevel()) {
                sinceCurtain = 0.0;
            }
            if (!hit && health() < unhurt) {
                hit = sinceCurtain ? static_cast<float>(*sinceCurtain) : -1.0f;
            }
            return hit || (sinceCurtain && *sinceCurtain >= standing);
        });
        return hit;
    }

    void expectUnhurt(const std::string& where) {
        if (const std::optional<float> hit = firstHit()) {
            ADD_FAILURE() << where << ": hit " << *hit << " s after the curtain went";
        }
    }
};

TEST_F(SafeReturnTest, NoOneHitsTheHeroStandingAtALanternAfterAReload) {
    const struct {
        const char* level;
        const char* name;
        std::size_t lanterns;  ///< That it has, so that none goes unvisited.
    } levels[] = {
        {"0.0.0", "1-1", 3}, {"0.0.1", "1-2", 5}, {"0.0.2", "1-3", 4}, {"0.0.3", "1-4", 1},
        {"0.1.0", "2-1", 4}, {"0.1.1", "2-2", 4}, {"0.1.2", "2-3", 1},
    };
    for (const auto& each : levels) {
        SCOPED_TRACE(each.name);
        // A step that does not come off throws; the other levels still run.
        try {
            launchLevel(each.level);
            EXPECT_EQ(level().checkpoints.size(), each.lanterns);
            for (std::size_t lantern = 0; lantern < level().checkpoints.size(); ++lantern) {
                wait(checkpointHold);
                reach(lantern);
                const float x = level().checkpoints[lantern]->Pos2().x;
                loseALife();
                expectUnhurt(fmt::format("at the lantern at x {:g}, after a lost life", x));
                quitAndResume();
                expectUnhurt(fmt::format("at the lantern at x {:g}, after a resume", x));
            }
        } catch (const std::runtime_error& error) {
            ADD_FAILURE() << error.what();
        }
    }
}

}  // namespace
}  // namespace quillon::playthroughs
