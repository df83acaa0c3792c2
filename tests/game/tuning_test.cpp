/*
 * Tests the jump snapping, the fish lookup, the sound bank reload, the resource cache and the
 * tablet check. Content is written as small files inside each test, so that every expected value
 * can be traced to a line nearby. The fixture writes the shared tuning asset and then loads it,
 * which is why a test that needs further content writes that first.
 */
#include "engine/render/screen.hpp"
#include "engine/runtime/files.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/resources/resources.hpp"
#include "game/tuning/game_values.hpp"
#include "support/engine_test.hpp"

namespace quillon {
namespace {

using JumpType = KXGameValues::JumpType;

class TuningTest : public EngineTest {
protected:
    KXGameValues& values() {
        writeContent("Shared/GameValues.yaml", R"(
            type: KXGameValues
            controlType: Joypad
            controlJoypadMushroomsSnapAngle: true
            joypadMushroomGroundSnapSettings: {snapAngles: [90]}
            joypadMushroomAirSnapSettings: {snapAngles: [45, 90, 135], angleDivisors: [67.5, 112.5]}
            fishResources: {0: {guid: Fish/minnow}, 1: {guid: Fish/extinct}}
        )");
        return *KXGameValues::Shared();
    }
};

TEST_F(TuningTest, SnapsJumpsUnderJoypadControlOnly) {
    constexpr float diagonal = 0.7071f;
    // The ground cases ignore the direction and follow the input: 0.03 is too small to lean and
    // gives straight up. In the air the angle of the direction is sorted by the divisors: (1, 0.8)
    // lies at 38.7 degrees, below 67.5, and becomes 45; (0.3, 1) at 73.3 becomes 90; (-1, 0) at
    // 180 is past 112.5 and becomes 135.
    const struct {
        JumpType type;
        Vec2 direction;
        float input;
        Vec2 snapped;
    } cases[] = {
        {JumpType::Ground, {1, 0}, 0.03f, {0, 1}},
        {JumpType::Ground, {1, 0}, -0.5f, {-diagonal, diagonal}},
        {JumpType::Air, {1, 0.8f}, 0, {diagonal, diagonal}},
        {JumpType::Air, {0.3f, 1}, 0, {0, 1}},
        {JumpType::Air, {-1, 0}, 0, {-diagonal, diagonal}},
    };
    KXGameValues& tuning = values();
    for (const auto& each : cases) {
        EXPECT_THAT(
            tuning.modifyMushroomDirectionIfNecessary(each.direction, each.type, each.input),
            IsNear(each.snapped, 0.001f));
    }
    tuning.controlType = KXGameValues::ControlType::Mushroom;
    // The vector comes back with its length of about 3.16, so without joypad control it is not
    // even normalised.
    EXPECT_EQ(tuning.modifyMushroomDirectionIfNecessary({3, 1}, JumpType::Air, 0), Vec2(3, 1));
}

TEST_F(TuningTest, FindsAFishByItsPath) {
    writeContent("Fish/minnow.yaml", "name: minnow");
    EXPECT_EQ(values().fishResources[0].ToString(), "minnow");
    // No content exists for this path, and the lookup answers with an empty result.
    EXPECT_FALSE(values().fishResources[1].fish());
}

TEST_F(TuningTest, ReplacesSoundBanksButKeepsThemWhenTheSourceIsMissing) {
    // The spaces around the key, the colon and the value must be trimmed, or the path would name
    // no folder.
    engine::files::writeAtomically(folder / "where.txt",
                                   "name: x\n path :  " + folder.string() + " \n");
    engine::files::writeAtomically(folder / "banks/old", "old");
    const SoundbankPaths paths{true,
                               {},
                               *SoundbankPaths::readSourcePathFromFile(folder / "where.txt", "new"),
                               folder / "banks"};

    // The source folder does not exist yet. The reload has to notice that before it removes the
    // old banks.
    EXPECT_THROW(paths.reload(), std::runtime_error);
    EXPECT_TRUE(exists(folder / "banks/old"));

    engine::files::writeAtomically(folder / "new/music/theme", "new");
    paths.reload();
    EXPECT_FALSE(exists(folder / "banks/old"));
    EXPECT_EQ(engine::files::read(folder / "banks/music/theme"), "new");
}

TEST_F(TuningTest, TheResourceCacheRetriesAMissAndHoldsOnUntilItIsCleared) {
    namespace Cash = ResourceCash::Cash;
    const auto& slot = Cash::Quillon_map_templates__hollow_template_Transform;
    EXPECT_THROW(Cash::Instantiate(slot), std::runtime_error);

    writeContent("Quillon/map templates/hollow.yaml", "name: hollow");
    // The id is kept as a plain number, so the test itself holds no reference that could keep the
    // asset alive.
    const int firstLoad = slot()->instanceId();
    const auto unloadUnused = [this] {
        engine::unloadUnusedAssets();
        runFrames();
    };
    unloadUnused();
    EXPECT_EQ(slot()->instanceId(), firstLoad);

    Cash::Clear();
    // With the cache cleared the asset can be unloaded, and the next use loads a new instance with
    // another id.
    unloadUnused();
    EXPECT_NE(slot()->instanceId(), firstLoad);
}

TEST_F(TuningTest, AScreenOfUnknownDensityIsMeasuredAsADesktopOne) {
    // 96 dots per inch: 480 x 320 pixels make a diagonal of 6 inches, 640 x 480 one of 8.3.
    const std::pair<engine::Vec2i, bool> screens[] = {{{480, 320}, false}, {{640, 480}, true}};
    for (const auto& [size, tablet] : screens) {
        engine::screen::setSize(size);
        EXPECT_EQ(KXResources::isTablet(), tablet) << size.x;
    }
}

}  // namespace
}  // namespace quillon
