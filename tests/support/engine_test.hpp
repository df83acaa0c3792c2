#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "engine/core.hpp"
#include "engine/input/gamepad.hpp"
#include "engine/runtime/runtime.hpp"

namespace testing_support {

/// Runs a whole runtime in a temporary folder, without a display and on a fixed clock, and fails
/// on any logged error that the test does not expect. It sees only the content that the test
/// writes. To change `options`, do so in the fixture's constructor. Set QUILLON_TEST_LOG to see the
/// log as it is written.
class EngineTest : public ::testing::Test {
protected:
    EngineTest();
    ~EngineTest() override;

    void SetUp() override;
    void TearDown() override;
    /// Ends the runtime and starts another on the same folders.
    void restart();
    void endRuntime();

    /// Instantiates a template given as text, which may be indented as a whole.
    engine::Ref<engine::SceneObject> spawn(std::string_view yaml,
                                           engine::Transform* parent = nullptr);
    /// The same, answering the first `T` in it.
    template <class T>
    engine::Ref<T> spawn(std::string_view yaml, engine::Transform* parent = nullptr) {
        return spawn(yaml, parent)->componentInChildren<T>(true);
    }
    /// Writes a content file, such as "Things/lamp.yaml". It hides the game's own of that name.
    void writeContent(const std::string& file, std::string_view text);

    void runFrames(int count = 1);
    /// Holds a button of the injected pad down for `heldFrames`, then lets it go for a frame.
    void pressPadButton(engine::input::PadButton button, int heldFrames = 1);
    /// Unscaled seconds.
    void run(float seconds);
    /// Runs frames until `done`, and answers false if that takes more than `seconds`.
    bool runUntil(engine::FunctionRef<bool()> done, float seconds = 10.0f);

    /// The test must log an error that holds `text`, and may log any number of them.
    void expectError(std::string text);
    /// A line of any level has held `text`.
    bool logged(std::string_view text) const;
    /// The lines of any level that have held `text`.
    int countLogged(std::string_view text) const;

    engine::LaunchOptions options;
    /// Whether each start waits for the walk of the game's folders for second names, as the few
    /// files of a test's folders let a player's start do, so that what it finds is there when
    /// the test opens a store.
    bool awaitSecondNames = true;
    /// By default one physics step, so that at time scale 1 every frame has exactly one.
    double frameTime = 0.02;
    /// Holds "data" and "content", and is removed afterwards.
    std::filesystem::path folder;

private:
    struct Line {
        engine::log::Level level;
        std::string text;
    };

    void checkLog();

    std::unique_ptr<engine::Runtime> runtime_;
    mutable std::mutex linesMutex_;
    std::vector<Line> lines_;
    std::vector<std::string> expectedErrors_;
};

/// An EngineTest that also sees the game's content.
class ContentTest : public EngineTest {
protected:
    ContentTest();
};

/// The most memory that the test's process has held at once so far, in KiB.
long peakMemoryKiB();

/// Whether the file is the lock that every runtime leaves in its data folder: no record, and
/// nothing that a test of the game's files has to find.
bool isDataFolderLock(const std::filesystem::path& file);
/// Removes all that the folder holds, and makes it where it is missing. Unlike removing the folder,
/// it keeps the data folder that a runtime holds, which the runtime would not write in again.
void emptyFolder(const std::filesystem::path& folder);

/// EXPECT_THAT(body->position(), IsNear(Vec2(1, 2), 0.01f));
MATCHER_P2(IsNear, expected, tolerance, "is near " + ::testing::PrintToString(expected)) {
    return glm::distance(std::remove_cvref_t<decltype(expected)>(arg), expected) <= tolerance;
}

}  // namespace testing_support

namespace glm {
template <length_t size, qualifier precision>
void PrintTo(const vec<size, float, precision>& v, std::ostream* out) {
    for (length_t i = 0; i < size; ++i) {
        *out << (i == 0 ? "(" : ", ") << v[i];
    }
    *out << ")";
}
}  // namespace glm

using testing_support::ContentTest;
using testing_support::emptyFolder;
using testing_support::EngineTest;
using testing_support::isDataFolderLock;
using testing_support::IsNear;
using testing_support::peakMemoryKiB;
