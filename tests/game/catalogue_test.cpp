/*
 * Pins down how level paths are hashed, printed, parsed and ordered, and how the catalogue walks
 * and describes its levels. The catalogue tests read a small file of two worlds with two levels
 * each, except the last, which leaves it out.
 */
#include "game/catalogue/map_data.hpp"
#include "support/engine_test.hpp"

namespace quillon {
namespace {

TEST(LevelPathTest, HasTheHashAndTextsThatNameSavedRecords) {
    EXPECT_EQ(LevelPath().GetHashCode(), -1000000);
    // Level 3, world 2 and game 1 take two digits each: 3 * 10000 + 2 * 100 + 1. The sub level
    // counts millions, so its -1 for none gives the default path -1000000.
    EXPECT_EQ(LevelPath(1, 2, 3, 0).GetHashCode(), 30201);
    EXPECT_EQ(LevelPath(0, 2, 5).uniqueId(), "0.2.5.-1");
    EXPECT_EQ(LevelPath(1, 2, 3, 0).ToString(), "(game:1 world:2 level:3 sub level:0)");
    EXPECT_EQ(LevelPath(1, 2, 3).ToString(), "(game:1 world:2 level:3)");

    // From -1 to 98 are a hundred values, as many as two digits can tell apart, so these paths lie
    // at the edges.
    for (const LevelPath path :
         {LevelPath(), LevelPath(-1, 0, 0), LevelPath(98, 98, 98, 3), LevelPath(-1, -1, -1)}) {
        EXPECT_EQ(LevelPath::fromHashCode(path.GetHashCode()), path) << path.ToString();
    }
}

TEST(LevelPathTest, OrdersByWorldBeforeLevelAndPutsSublevelsAfterTheirLevel) {
    EXPECT_EQ(LevelPath(0, 1, 0).CompareTo({0, 0, 9}), 1);
    EXPECT_GT(LevelPath(0, 0, 0, 0), LevelPath(0, 0, 0));
}

TEST(LevelPathTest, ParsesExactlyThreeNumbers) {
    EXPECT_EQ(LevelPath::parse("0.1.2"), LevelPath(0, 1, 2));
    for (const char* text : {"", "0.1", "0.1.2.3", "0.1.x", "99999999999.0.0"}) {
        EXPECT_FALSE(LevelPath::parse(text)) << text;
    }
}

class CatalogueTest : public EngineTest {
protected:
    // The file has to be written before Shared is called, which reads it.
    KXMapData& catalogue() {
        writeContent("Quillon/levels.yaml", R"(
            type: KXMapData
            levels:
              - worlds:
                  - levels: [{levelName: a, subLevels: [levelName: dream]}, {modes: [Hidden]}]
                  - levels: [{modes: [Boss]}, {modes: [Cinematic]}]
        )");
        return *KXMapData::Shared();
    }
};

TEST_F(CatalogueTest, StepsAcrossWorldsAndStopsAtBothEnds) {
    const KXMapData& levels = catalogue();
    // The sub level "dream" is no step of its own.
    EXPECT_EQ(levels.getNextPath({0, 0, 0}), LevelPath(0, 0, 1));
    EXPECT_EQ(levels.getNextPath({0, 0, 1}), LevelPath(0, 1, 0));
    EXPECT_EQ(levels.getPreviousPath({0, 1, 0}), LevelPath(0, 0, 1));
    EXPECT_FALSE(levels.getNextPath({0, 1, 1}));
    EXPECT_FALSE(levels.getPreviousPath({0, 0, 0}));
}

TEST_F(CatalogueTest, TellsSublevelsAndModesApart) {
    KXMapData& levels = catalogue();
    EXPECT_EQ(levels.getLevelInfo({0, 0, 0, 0}).levelName, "dream");
    EXPECT_THROW(levels.getLevelInfo({0, 0, 0, 1}), std::out_of_range);
    EXPECT_TRUE(levels.getLevelInfo(0, 1).hasGameOverMenu());
    EXPECT_FALSE(levels.getLevelInfo(1, 0).canCollectCoin());
    EXPECT_FALSE(levels.getLevelInfo(1, 1).hasObjectives());
}

TEST_F(CatalogueTest, ReportsThatItIsMissing) {
    // The expected error must be announced before the call that reports it.
    expectError("Levels are destroyed");
    EXPECT_FALSE(KXMapData::Shared());
}

}  // namespace
}  // namespace quillon
