#include "game/level/checkpoint.hpp"
#include "animation/controllers/cutout_controller.hpp"
#include "logic/triggers/trigger_items.hpp"
#include "platform/storage/storage_thread.hpp"
#include "support/game/game_test.hpp"

namespace quillon {
namespace {

class CheckpointTest : public GameTest {
protected:
    /// The object placed for the level's first checkpoint: its lantern and its trigger.
    static KXTriggerEnterful& placed() {
        const KXMapCheckpoint& checkpoint = *map().checkpoints.at(0);
        for (const Ref<KXTriggerEnterful>& each :
             map().componentsInChildren<KXTriggerEnterful>(true)) {
            const Vec3 at = each->transform().localPosition();
            if (at.x == checkpoint.Pos().x && at.y == checkpoint.Pos().y) {
                return *each;
            }
        }
        throw std::logic_error("the checkpoint has placed nothing");
    }

    static std::string lanternClip() {
        return placed().getOriginalItem<TBAnimationController>()->currentAnimName();
    }

    /// Walks into the checkpoint from a little way off.
    void touchCheckpoint() {
        const Vec3 at = placed().transform().position();
        placeHero({at.x - 4.0f, at.y + 0.5f});
        play(0.2f);
        placeHero({at.x, at.y + 0.5f});
        play(0.1f);
        // It lights once its save is on the disk.
        DataListThread::Flush();
        runFrames(2);
    }
};

TEST_F(CheckpointTest, ALanternStaysLitWhenTheHeroIsPutBackAtItAndThenFlares) {
    const struct {
        const char* level;  ///< Of the catalogue; none for a level of its prefab alone.
        const char* reload;
        void (*put_back)();
    } cases[] = {
        // The shipped levels come first: a level of the test's own takes the place of 1-1.
        {"0.0.0", "a death", [] { map().chrFallFromScreen(); }},
        {"0.1.1", "a death", [] { map().chrFallFromScreen(); }},
        {nullptr, "a death", [] { map().chrFallFromScreen(); }},
        {nullptr, "the next checkpoint, which is the last",
         [] { context().loadMapFromNextCheckpoint(OpeningReason::GoToCheckpointFromEditor); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(std::string(each.level ? each.level : "the prefab") + ", " + each.reload);
        if (each.level) {
            openLevel(each.level);
        } else {
            playLevel("  - {include: /Quillon/Levels/checkpoint, position: [40, 0]}");
        }
        EXPECT_EQ(lanternClip(), "dark");
        play(5.0f);
        touchCheckpoint();
        ASSERT_TRUE(map().checkpoints.at(0)->achieved());
        EXPECT_EQ(lanternClip(), "kindle");

        each.put_back();
        ASSERT_TRUE(runUntilReloaded());
        EXPECT_EQ(map().CurrentCheckpoint, 1);
        EXPECT_TRUE(map().checkpoints.at(0)->achieved());
        EXPECT_EQ(lanternClip(), "lit");
        play(3.0f);
        EXPECT_EQ(lanternClip(), "lit");

        // A later save at it is greeted as one, not as the first.
        play(2.5f);
        touchCheckpoint();
        EXPECT_EQ(lanternClip(), "flare");
    }
}

TEST_F(CheckpointTest, AReachedFlagRestoredBeforeItsObjectIsPlacedIsKept) {
    playLevel("  - {include: /Quillon/Levels/checkpoint, position: [40, 0]}");
    KXMapCheckpoint& checkpoint = *map().checkpoints.at(0);
    checkpoint.setState({true});
    engine::destroy(placed().object());
    run(0.1f);
    checkpoint.init(map());
    EXPECT_TRUE(checkpoint.achieved());
    EXPECT_TRUE(checkpoint.State().as<bool>());
    EXPECT_EQ(lanternClip(), "lit");
}

}  // namespace
}  // namespace quillon
