/*
 * Gives each test its own temporary folder, log capture and runtime. The constructor fills
 * `options` and starts the capture; `SetUp` builds the runtime from them, so a derived constructor
 * can still change them in between. The frame helpers step that runtime by `frameTime`. Captured
 * lines pile up over restarts, and `TearDown` holds them against the expected errors once the
 * runtime has ended, so errors logged while it shuts down count too.
 */
#include "support/engine_test.hpp"

#include <sys/resource.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <future>
#include <iostream>

#include "engine/data/asset_sources.hpp"
#include "engine/input/inject.hpp"
#include "engine/runtime/files/data_folder_lock.hpp"
#include "engine/runtime/files/second_names.hpp"

namespace testing_support {

namespace {

bool holds(std::string_view line, std::string_view text) {
    return line.find(text) != line.npos;
}

std::filesystem::path makeTemporaryFolder() {
    // mkdtemp overwrites the X's in place, so the pattern must be a writable string; afterwards it
    // holds the folder's real name.
    std::string pattern = std::filesystem::temp_directory_path() / "quillon-test-XXXXXX";
    if (!::mkdtemp(pattern.data())) {
        throw std::runtime_error("cannot make a temporary folder");
    }
    return pattern;
}

}  // namespace

EngineTest::EngineTest() : folder(makeTemporaryFolder()) {
    ::setenv("LC_ALL", "C", 1);
    std::filesystem::create_directory(folder / "content");
    options.dataDir = folder / "data";
    options.contentDirs = {folder / "content"};
    options.fixedFrameTime = frameTime;
    options.seed = 1;

    const bool echo = std::getenv("QUILLON_TEST_LOG") != nullptr;
    // The sink captures `this`, so the destructor has to take it away before the members go.
    engine::log::redirect([this, echo](engine::log::Level level, std::string_view text) {
        const std::lock_guard lock(linesMutex_);
        lines_.push_back({level, std::string(text)});
        if (echo) {
            std::cerr << '[' << engine::enumName(level) << "] " << text << '\n';
        }
    });
}

// The runtime ends while the sink and the folder still exist; after `TearDown` that step does
// nothing. The error code keeps a failed removal from throwing out of the destructor.
EngineTest::~EngineTest() {
    endRuntime();
    engine::log::redirect(nullptr);
    std::error_code ignored;
    std::filesystem::remove_all(folder, ignored);
}

void EngineTest::SetUp() {
    restart();
}

void EngineTest::TearDown() {
    endRuntime();
    checkLog();
}

void EngineTest::restart() {
    // The old runtime has to go first: assigning over it would build the new one while the old
    // still held the same folders.
    endRuntime();
    runtime_ = std::make_unique<engine::Runtime>(options);
    if (awaitSecondNames) {
        std::promise<void> walked;
        engine::files::secondNames().whenWalked([&walked] { walked.set_value(); });
        walked.get_future().wait();
    }
}

void EngineTest::endRuntime() {
    runtime_.reset();
}

engine::Ref<engine::SceneObject> EngineTest::spawn(std::string_view yaml,
                                                   engine::Transform* parent) {
    return engine::instantiate(engine::parseTemplate(yaml), parent);
}

void EngineTest::writeContent(const std::string& file, std::string_view text) {
    const std::filesystem::path path = folder / "content" / file;
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
    // A rewriting may come within the same tick of the clock, which its stamp would not show.
    engine::forgetPrefetchedDocuments();
}

void EngineTest::runFrames(int count) {
    for (int frame = 0; frame < count; ++frame) {
        runtime_->runFrame(frameTime);
    }
}

void EngineTest::pressPadButton(engine::input::PadButton button, int heldFrames) {
    engine::input::inject::padButton(button, true);
    runFrames(heldFrames);
    engine::input::inject::padButton(button, false);
    runFrames();
}

void EngineTest::run(float seconds) {
    // Rounds, since truncating would lose a frame: 0.7f / 0.02 is just below 35. Less than half a
    // frame runs none.
    runFrames(static_cast<int>(std::lround(seconds / frameTime)));
}

// `done` is asked before the first frame, so a condition that already holds costs none, and once
// more after the last frame before giving up.
bool EngineTest::runUntil(engine::FunctionRef<bool()> done, float seconds) {
    for (double waited = 0.0; !done(); waited += frameTime) {
        if (waited >= seconds) {
            return false;
        }
        runFrames();
    }
    return true;
}

void EngineTest::expectError(std::string text) {
    expectedErrors_.push_back(std::move(text));
}

bool EngineTest::logged(std::string_view text) const {
    return countLogged(text) > 0;
}

int EngineTest::countLogged(std::string_view text) const {
    const std::lock_guard lock(linesMutex_);
    return static_cast<int>(
        std::ranges::count_if(lines_, [&](const Line& line) { return holds(line.text, text); }));
}

void EngineTest::checkLog() {
    std::set<std::string> errors;
    for (const Line& line : lines_) {
        // Errors go into the set before the expectations are looked at, as the second loop needs
        // the expected ones there as well. A repeated line fails to insert and is reported once.
        if (line.level == engine::log::Level::Error && errors.insert(line.text).second &&
            std::ranges::none_of(expectedErrors_,
                                 [&](auto& text) { return holds(line.text, text); })) {
            ADD_FAILURE() << "Logged error: " << line.text;
        }
    }
    for (const std::string& text : expectedErrors_) {
        if (std::ranges::none_of(errors, [&](auto& error) { return holds(error, text); })) {
            ADD_FAILURE() << "No error was logged that holds: " << text;
        }
    }
}

ContentTest::ContentTest() {
    options.contentDirs.insert(options.contentDirs.end(),
                               {QUILLON_SOURCE_CONTENT, QUILLON_BUILT_CONTENT});
}

long peakMemoryKiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives this in KiB already. The mark never falls, so tests that ran earlier in the
    // process count towards it.
    return usage.ru_maxrss;
}

bool isDataFolderLock(const std::filesystem::path& file) {
    return file.filename() == engine::files::DataFolderLock::lockFileName;
}

void emptyFolder(const std::filesystem::path& folder) {
    // Comes first because directory_iterator throws on a missing folder.
    std::filesystem::create_directories(folder);
    for (const std::filesystem::path& each : std::filesystem::directory_iterator(folder)) {
        std::filesystem::remove_all(each);
    }
}

}  // namespace testing_support
