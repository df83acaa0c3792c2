#include <sys/stat.h>

#include <random>

#include "engine/runtime/device.hpp"
#include "engine/runtime/files.hpp"
#include "engine/runtime/preferences.hpp"
#include "support/engine_test.hpp"
#include "support/plain_user.hpp"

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

TEST_F(RuntimeTest, AReadGivesTheWholeFileOrNone) {
    const std::filesystem::path folder = files::dataDir();
    std::mt19937 random(7);
    // Sizes about the page and about the point where the pages are faulted in at once.
    for (const std::size_t size :
         {0, 1, 4095, 4096, 4097, 128 * 1024 - 1, 128 * 1024 + 3, 3 * 1024 * 1024 + 17}) {
        std::string bytes(size, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(random());
        }
        files::writeAtomically(folder / "file", bytes);
        EXPECT_EQ(files::read(folder / "file"), bytes) << size;
    }

    EXPECT_EQ(files::readUpTo(folder / "file", 3 * 1024 * 1024 + 17).bytes->size(),
              3 * 1024 * 1024 + 17);
    EXPECT_EQ(files::readUpTo(folder / "file", 3 * 1024 * 1024 + 16).oversized,
              3 * 1024 * 1024 + 17);
    EXPECT_EQ(files::read(folder / "file", 3 * 1024 * 1024 + 16), std::nullopt);

    EXPECT_EQ(files::read(folder / "missing"), std::nullopt);
    EXPECT_EQ(files::read(folder), std::nullopt);
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(files::read(folder / "pipe"), std::nullopt);

    // Why it gave none, unless the file is simply not there.
    std::filesystem::permissions(folder / "file", std::filesystem::perms::none);
    const PlainUser user;
    EXPECT_FALSE(files::readUpTo(folder / "missing", 1).failure);
    EXPECT_EQ(files::readUpTo(folder, 1).failure, std::errc::is_a_directory);
    EXPECT_EQ(files::readUpTo(folder / "pipe", 1).failure, std::errc::not_supported);
    EXPECT_EQ(files::readUpTo(folder / "file", 1).failure, std::errc::permission_denied);
}

TEST_F(RuntimeTest, WhatIsKeptAsideIsNeverWrittenOverAndTheOldestGoPastTheCeiling) {
    namespace fs = std::filesystem;
    const fs::path folder = files::dataDir() / "records";
    const auto damage = [&](const std::string& name, const std::string& bytes) {
        files::writeAtomically(folder / name, bytes);
        return files::keepAside(folder / name);
    };
    EXPECT_EQ(damage("a", "first"), folder / ".a.damaged");
    EXPECT_EQ(damage("a", "second"), folder / ".a.damaged-2");
    EXPECT_EQ(damage("b", "other"), folder / ".b.damaged");
    EXPECT_EQ(damage("a", "third"), folder / ".a.damaged-3");
    EXPECT_EQ(files::read(folder / ".a.damaged"), "first");
    EXPECT_EQ(files::read(folder / ".a.damaged-2"), "second");
    EXPECT_FALSE(fs::exists(folder / "a"));

    // The copies made so far are the oldest, in the order made.
    const auto now = fs::file_time_type::clock::now();
    int age = 100;
    for (const char* name : {".a.damaged", ".a.damaged-2", ".b.damaged", ".a.damaged-3"}) {
        fs::last_write_time(folder / name, now - std::chrono::hours(age--));
    }
    for (std::size_t count = 4; count < files::keptAsideCeiling; ++count) {
        damage("c" + std::to_string(count), "filler");
    }
    EXPECT_FALSE(logged("removed"));
    EXPECT_EQ(damage("a", "fourth"), folder / ".a.damaged");
    EXPECT_EQ(files::read(folder / ".a.damaged"), "fourth");
    EXPECT_TRUE(logged("removed " + (folder / ".a.damaged").string() +
                       ", the oldest of the damaged files that " + folder.string() +
                       " kept aside, as it keeps no more than 16"));
    EXPECT_EQ(damage("d", "fifth"), folder / ".d.damaged");
    EXPECT_FALSE(fs::exists(folder / ".a.damaged-2"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), files::keptAsideCeiling);

    EXPECT_TRUE(files::isKeptAside(".a.damaged-12"));
    for (const char* other :
         {"a.damaged", ".a.damaged-", ".a.damaged-x", ".a.partial", ".damaged"}) {
        EXPECT_FALSE(files::isKeptAside(other)) << other;
    }
}

TEST_F(RuntimeTest, PreferencesOrIdThatCannotBeReadAreLeftAsTheyAre) {
    namespace fs = std::filesystem;
    const fs::path preferencesFile = files::dataDir() / "preferences.json";
    const fs::path idFile = files::dataDir() / "device-id";
    preferences::setInt("volume", 7);
    const std::string id = device::id();
    const std::string soundPreferences = files::read(preferencesFile).value();
    for (const fs::path& locked : {preferencesFile, idFile}) {
        for (const bool folder : {false, true}) {
            SCOPED_TRACE(locked.string() + (folder ? " as a folder" : " of mode 000"));
            fs::remove_all(preferencesFile);
            fs::remove_all(idFile);
            files::writeAtomically(preferencesFile, soundPreferences);
            files::writeAtomically(idFile, id);
            fs::remove(locked);
            if (folder) {
                fs::create_directory(locked);
            } else {
                files::writeAtomically(locked, locked == idFile ? id : soundPreferences);
                fs::permissions(locked, fs::perms::none);
            }
            restart();
            {
                const PlainUser user;
                EXPECT_EQ(device::id(), id);
                EXPECT_EQ(preferences::getInt("volume"), locked == idFile ? 7 : 0);
                preferences::setInt("volume", 9);
            }
            EXPECT_TRUE(logged(locked.string() + " cannot be read (" +
                               (folder ? "Is a directory" : "Permission denied") + ")"));
            EXPECT_EQ(fs::is_directory(locked), folder);
            if (!folder) {
                EXPECT_EQ(fs::status(locked).permissions(), fs::perms::none);
                EXPECT_EQ(files::read(locked), locked == idFile ? id : soundPreferences);
            }
            EXPECT_FALSE(
                fs::exists(files::dataDir() / ("." + locked.filename().string() + ".damaged")));
        }
    }
}

TEST_F(RuntimeTest, AReadGoesOnPastTheSizeAFileClaims) {
    // The kernel's files claim to be empty, as one that grew after it was opened would be.
    const std::optional<std::string> status = files::read("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("Name:"), std::string::npos);
    // So a ceiling holds as the bytes come, not only by the size it claims.
    const files::Reading capped = files::readUpTo("/proc/self/status", 16);
    EXPECT_FALSE(capped.bytes);
    EXPECT_GT(capped.oversized, 16U);
}

TEST_F(RuntimeTest, DamagedPreferencesOrIdAreNamedAndTheDeviceIsKept) {
    const std::filesystem::path preferencesFile = files::dataDir() / "preferences.json";
    const std::filesystem::path idFile = files::dataDir() / "device-id";
    // Made sparse, so that it costs no disk.
    constexpr std::uintmax_t vast = std::uintmax_t{1} << 30;
    preferences::setInt("volume", 7);
    const std::string id = device::id();
    const std::string soundPreferences = files::read(preferencesFile).value();
    const struct {
        std::filesystem::path file;
        std::string bytes;
        std::string error;
    } cases[] = {
        {preferencesFile, "{\"volume\": 7", " is damaged, and is started afresh"},
        {preferencesFile, "", " is damaged, and is started afresh"},
        {preferencesFile, soundPreferences,
         " is damaged, and is started afresh: it holds 1073741824 bytes, and preferences take no "
         "more than 1048576"},
        {idFile, "not an id", " is damaged: it holds no device's id"},
        {idFile, id, " is damaged: it holds 1073741824 bytes, and a device's id no more than 4096"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.error);
        for (const auto& entry : std::filesystem::directory_iterator(files::dataDir())) {
            if (files::isKeptAside(entry.path())) {
                std::filesystem::remove(entry.path());
            }
        }
        files::writeAtomically(preferencesFile, soundPreferences);
        files::writeAtomically(idFile, id);
        files::writeAtomically(each.file, each.bytes);
        if (each.bytes == soundPreferences || each.bytes == id) {
            std::filesystem::resize_file(each.file, vast);
        }
        restart();
        const long peak = peakMemoryKiB();

        EXPECT_EQ(device::id(), id);
        EXPECT_EQ(preferences::getInt("volume", 3), each.file == idFile ? 7 : 3);
        EXPECT_TRUE(logged(each.file.string() + each.error));
        EXPECT_LT(peakMemoryKiB() - peak, 64 * 1024);
        EXPECT_EQ(files::read(idFile), id);
        if (each.file == preferencesFile) {
            const std::filesystem::path aside = files::dataDir() / ".preferences.json.damaged";
            EXPECT_EQ(std::filesystem::file_size(aside),
                      each.bytes == soundPreferences ? vast : each.bytes.size());
            EXPECT_EQ(files::read(aside, 1024).value_or(each.bytes), each.bytes);
        }
    }
}

TEST_F(RuntimeTest, AnIdInThePreferencesThatIsNoneOrAnotherLeavesTheSpareUnharmed) {
    namespace fs = std::filesystem;
    const fs::path idFile = files::dataDir() / "device-id";
    const std::string id = device::id();
    const std::string other(32, 'a');
    const std::string preferencesFile = (files::dataDir() / "preferences.json").string();
    const struct {
        std::string kept;
        std::string error;
    } cases[] = {
        {"abc", " holds no device's id, but \"abc\": it is not used"},
        {id.substr(1), " holds no device's id, but \"" + id.substr(1) + "\""},
        {id + "0", " holds no device's id, but \"" + id + "0\""},
        {"../../" + id, " holds no device's id, but \"../../" + id.substr(0, 58) + "\""},
        {other,
         " holds the device id " + other + ", and " + idFile.string() + " another, " + id +
             ": the first is this device's, and the other is kept aside as .device-id.damaged"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.kept);
        fs::remove(files::dataDir() / ".device-id.damaged");
        files::writeAtomically(idFile, id);
        preferences::setString("deviceId", each.kept);
        preferences::setInt("volume", 7);
        restart();

        const std::string taken = device::id();
        EXPECT_TRUE(logged(preferencesFile + each.error));
        EXPECT_EQ(preferences::getInt("volume"), 7);
        if (each.kept == other) {
            EXPECT_EQ(taken, other);
            EXPECT_EQ(files::read(files::dataDir() / ".device-id.damaged"), id);
        } else {
            EXPECT_EQ(taken, id);
            EXPECT_EQ(files::read(idFile), id);
        }
        EXPECT_EQ(preferences::getString("deviceId"), taken);
        EXPECT_EQ(files::read(idFile), taken);
    }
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
