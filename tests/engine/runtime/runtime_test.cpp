#include "engine/runtime/device.hpp"
#include "engine/runtime/files.hpp"
#include "engine/runtime/preferences.hpp"
#include "support/engine_test.hpp"

namespace engine {
namespace {

using RuntimeTest = EngineTest;

TEST_F(RuntimeTest, TimeScaleChangesHowManyStepsRunButNotTheirLength) {
    onPhase(Phase::Simulate, [] { EXPECT_EQ(time::delta(), time::stepLength); });
    frameTime = 1.0 / 60.0;
    for (const auto& [scale, steps] :
         {std::pair{1.0f, 50}, {0.0f, 0}, {2.0f, 100}, {99.0f, 1500}}) {
        const int before = time::stepCount();
        time::setScale(scale);
        run(1.0f);
        EXPECT_EQ(time::stepCount() - before, steps) << scale;
    }
    EXPECT_NEAR(time::unscaledNow(), 4.0f, 1e-4f);
}

TEST_F(RuntimeTest, ARestartKeepsOnlyWhatIsOnDisk) {
    struct Statics {
        int count = 0;
    };
    shared<Statics>().count = 3;
    const Ref<SceneObject> object = createObject();
    preferences::setInt("volume", 7);
    const std::string id = device::id();

    restart();
    EXPECT_EQ(shared<Statics>().count, 0);
    EXPECT_FALSE(object);
    EXPECT_EQ(preferences::getInt("volume"), 7);
    EXPECT_EQ(preferences::getString("volume", "unset"), "unset");
    EXPECT_EQ(device::id(), id);
}

TEST_F(RuntimeTest, AWriteThatFailsThrowsAndLeavesNothingBehind) {
    const std::filesystem::path blocked = files::dataDir() / "blocked";
    files::writeAtomically(blocked / "inner", "kept");
    EXPECT_THROW(files::writeAtomically(blocked, "over a folder"), std::system_error);

    EXPECT_EQ(files::read(blocked / "inner"), "kept");
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(files::dataDir()), {}), 1);
}

TEST_F(RuntimeTest, DamagedPreferencesAreNamedAndStartedAfreshButKeepTheDevice) {
    const std::string id = device::id();
    files::writeAtomically(files::dataDir() / "preferences.json", "{\"volume\": 7");
    restart();
    EXPECT_EQ(preferences::getInt("volume", 3), 3);
    EXPECT_TRUE(logged("preferences.json is damaged"));
    EXPECT_EQ(device::id(), id);
}

TEST_F(RuntimeTest, TheLoopNeverRunsFasterThan240FramesASecond) {
    endRuntime();
    options.fixedFrameTime.reset();
    options.closeAfter = 0.1f;
    Runtime runtime(options);
    setTargetFrameRate(1000);
    runtime.run();
    EXPECT_LE(time::frameCount(), 25);
}

}  // namespace
}  // namespace engine
