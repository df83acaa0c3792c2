/*
 * Builds a one-drawing SVG sheet and a terrain file through the registered steps, and checks how
 * the image counts are matched with the drawings. The fixture rewrites both sources for each
 * build, and the test loads the terrain after the build that succeeds.
 */
#include "pipeline/steps/builder.hpp"
#include "support/engine_test.hpp"
#include "terrain/polygon/style.hpp"

namespace quillon::pipeline {
namespace {

class TerrainStyleTest : public EngineTest {
protected:
    TerrainStyleTest() { options.contentDirs.push_back(folder / "generated"); }

    BuildReport buildWithMiddles(int count) {
        writeContent("sheet.svg", R"(<svg xmlns="http://www.w3.org/2000/svg">
            <rect id="clay_north_middle_0" data-box="0 0 40 30" width="40" height="30"/></svg>)");
        writeContent("clay.terrain", fmt::format(R"(sheet: /sheet
colliderWidth: 0.5
project: <ProjectData><name>clay</name><sides><SideData><imageCounts>
  <int>0</int><int>{}</int><int>0</int></imageCounts></SideData></sides></ProjectData>)",
                                                 count));
        return buildContent({folder / "content", folder / "generated"}, registeredSteps());
    }
};

TEST_F(TerrainStyleTest, BindsItsDrawingsAndNamesOneThatIsMissing) {
    // The sheet holds only number 0, so a count of 12 leaves eleven without a drawing, yet a
    // single error is expected, for the first gap.
    EXPECT_THAT(
        buildWithMiddles(12).errors,
        testing::ElementsAre(testing::ContainsRegex("clay.terrain:3.*clay_north_middle_1")));

    EXPECT_THAT(buildWithMiddles(1).errors, testing::IsEmpty());
    const auto style = engine::load<tilemapv2generator::TilemapData>("clay");
    EXPECT_EQ(style->colliderWidth, 0.5f);
    // The 40 by 30 box becomes 0.4 by 0.3, a hundredth of each side. With one frame in the list,
    // the random pick has one outcome.
    EXPECT_THAT(style->sides.at(0).frameLists.at(1).RandomFrame().picture().size(),
                IsNear(Vec2(0.4f, 0.3f), 0.001f));
}

}  // namespace
}  // namespace quillon::pipeline
