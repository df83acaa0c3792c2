#include <sys/resource.h>

#include <csignal>
#include <future>
#include <random>

#include "animation/controllers/cutout_controller.hpp"
#include "engine/runtime/files.hpp"
#include "engine/ui/canvas.hpp"
#include "game/context/level_progress_manager.hpp"
#include "game/level/checkpoint.hpp"
#include "game/save/mid_level_save.hpp"
#include "hud/in_level/game_hud.hpp"
#include "logic/triggers/trigger_items.hpp"
#include "menus/menu_manager.hpp"
#include "menus/popup.hpp"
#include "menus/title/main_menu.hpp"
#include "platform/storage/character_progress_data.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "platform/storage/owed_writes.hpp"
#include "platform/storage/storage_thread.hpp"
#include "platform/storage/user_preferences.hpp"
#include "support/game/game_test.hpp"
#include "support/plain_user.hpp"

namespace quillon {
namespace {

namespace fs = std::filesystem;

/// While it lasts, every write to a file fails after a few bytes.
class FullDisk {
public:
    FullDisk() : handler_(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &usual_);
        const rlimit tight{8, usual_.rlim_max};
        setrlimit(RLIMIT_FSIZE, &tight);
    }

    ~FullDisk() {
        setrlimit(RLIMIT_FSIZE, &usual_);
        std::signal(SIGXFSZ, handler_);
    }

private:
    sighandler_t handler_;
    rlimit usual_{};
};

/// While it lasts, this thread and those that it starts cannot write in the folder, even as root.
class ReadOnlyFolder {
public:
    explicit ReadOnlyFolder(fs::path folder) : folder_(std::move(folder)) {
        changeWritePermission(fs::perm_options::remove);
    }

    ~ReadOnlyFolder() { changeWritePermission(fs::perm_options::add); }

private:
    void changeWritePermission(fs::perm_options change) const {
        fs::permissions(folder_, fs::perms::owner_write, change);
        for (const fs::path& inner : fs::recursive_directory_iterator(folder_)) {
            fs::permissions(inner, fs::perms::owner_write, change);
        }
    }

    engine::PlainUser user_;
    fs::path folder_;
};

/// Starts with one record of every kind on the disk, and the game not running.
class SaveSurvivalTest : public GameTest {
protected:
    using Files = std::map<fs::path, std::string>;

    static constexpr LevelPath firstLevel{0, 0, 0};
    static constexpr int weapon = 1;
    static constexpr std::string_view lanternAt40 =
        "  - {include: /Quillon/Levels/checkpoint, position: [40, 0]}";

    void SetUp() override {
        GameTest::SetUp();
        playLevel(lanternAt40);
        equip(weapon);
        KXUserPreferences& preferences = *context().userPreferences;
        preferences.setGlobalPrefereces(preferences.globalPrefereces());
        preferences.setDeviceTypePreferences(preferences.deviceTypePreferences());
        ASSERT_TRUE(finishLevel());
        endRuntime();
        saved = filesOnDisk();
        ASSERT_GE(saved.size(), 7u);
    }

    static void equip(int id) {
        const std::shared_ptr<CharacterProgress> progress = context().characterProgress();
        progress->unlockItem(ItemType::weapon, id);
        progress->setCurrentItem(ItemType::weapon, id);
        context().setCharacterProgress(progress);
    }

    bool finishLevel() {
        placeHero(map().ExitPoint() - Vec2(2, 0));
        hold(engine::input::Key::D, 2.0f);
        play(3.0f);
        return context().progressData->isFinished(firstLevel);
    }

    /// A file larger than any that the game writes is given by its size.
    Files filesOnDisk() const {
        Files files;
        for (const fs::path& file : fs::recursive_directory_iterator(options.dataDir)) {
            if (fs::is_regular_file(file) && !isDataFolderLock(file)) {
                const auto reading = engine::files::readUpTo(file, largestFile);
                files[file] = reading.bytes ? *reading.bytes : sizeOf(reading.oversized.value());
            }
        }
        return files;
    }

    static std::string sizeOf(std::uintmax_t size) { return fmt::format("({} bytes)", size); }

    static constexpr std::size_t largestFile = 1024 * 1024;

    void putOnDisk(const Files& files) const {
        fs::remove_all(options.dataDir);
        for (const auto& [file, bytes] : files) {
            engine::files::writeAtomically(file, bytes);
        }
    }

    /// Lets what the storage thread has done reach the game, and answers the notice that the game
    /// cannot save, if it shows: none, or its message.
    std::optional<std::string> answerNotice() {
        DataListThread::Flush();
        run(1.0f);
        if (!KXPopup::isVisible()) {
            return std::nullopt;
        }
        std::string message = KXPopup::popup()->CurrentSession()->message;
        tap(engine::input::Key::Enter);
        run(1.0f);
        EXPECT_FALSE(KXPopup::isVisible());
        return message;
    }

    /// A lantern of the level, by its index: its object, and the clip it shows.
    static KXTriggerEnterful& lantern(std::size_t index = 0) {
        const Vec3 at = map().checkpoints.at(index)->Pos();
        for (const Ref<KXTriggerEnterful>& each :
             map().componentsInChildren<KXTriggerEnterful>(true)) {
            if (Vec2(each->transform().localPosition()) == Vec2(at)) {
                return *each;
            }
        }
        throw std::logic_error("the checkpoint has placed nothing");
    }
    static std::string lanternClip(std::size_t index = 0) {
        return lantern(index).getOriginalItem<TBAnimationController>()->currentAnimName();
    }
    static bool showsSavedLabel() { return hud().saveLabel.group->object().activeSelf(); }
    /// Plays on, and answers whether the label showed in any frame of it.
    bool playWatchingSavedLabel(float gameSeconds) {
        bool shown = false;
        for (float played = 0.0f; played < gameSeconds; played += engine::time::stepLength) {
            play(engine::time::stepLength);
            shown = shown || showsSavedLabel();
        }
        return shown;
    }

    void touchLantern(std::size_t index = 0) {
        const Vec3 at = lantern(index).transform().position();
        placeHero({at.x - 4.0f, at.y + 0.5f});
        play(0.2f);
        placeHero({at.x, at.y + 0.5f});
        play(0.1f);
    }

    /// Answers whether the game went on with what it could not save.
    bool playAndSave() {
        expectError("cannot write");
        openLevel("0.0.0").checkPointReached(nullptr);
        equip(weapon + 1);
        EXPECT_TRUE(answerNotice());
        map().chrFallFromScreen();
        const bool wentOn = runUntilReloaded() && hero().selectedWeaponId() == weapon + 1;
        finishLevel();
        endRuntime();
        return wentOn;
    }

    /// Lets the owed writes be tried again, with nothing else saved meanwhile. The storage thread
    /// runs at the lowest priority, so on a busy machine it is waited for besides.
    static void waitForTheOwedWrites() {
        std::this_thread::sleep_for(OwedWrites::retryInterval + std::chrono::milliseconds(500));
        DataListThread::Flush();
    }

    static constexpr std::string_view savedAgain = "The game is saved again.";

    Files saved;
};

TEST_F(SaveSurvivalTest, AFullDiskKeepsTheOldFilesAndTheGameGoesOn) {
    // Only for so long: the test's own output may go to a file.
    std::optional<FullDisk> full(std::in_place);
    const bool wentOn = playAndSave();
    full.reset();
    EXPECT_TRUE(wentOn);
    EXPECT_EQ(filesOnDisk(), saved);
}

TEST_F(SaveSurvivalTest, AnUnwritableFolderKeepsTheOldFilesAndTheGameGoesOn) {
    const ReadOnlyFolder locked(options.dataDir);
    EXPECT_TRUE(playAndSave());
    EXPECT_EQ(filesOnDisk(), saved);
}

TEST_F(SaveSurvivalTest, ASaveThatFailsIsToldOnceAndNoLanternShowsItSavedUntilOneLands) {
    enum class Refusal { none, fromTheStart, fromTheFirstLantern };
    const struct {
        const char* name;
        Refusal refusal;
    } cases[] = {
        {"a folder that works", Refusal::none},
        {"a folder it may not write to", Refusal::fromTheStart},
        {"a disk that fills up as the level is played", Refusal::fromTheFirstLantern},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        putOnDisk(saved);
        const bool fails = each.refusal != Refusal::none;
        if (fails) {
            expectError("cannot write");
        }
        std::optional<ReadOnlyFolder> locked;
        std::optional<FullDisk> full;
        if (each.refusal == Refusal::fromTheStart) {
            locked.emplace(options.dataDir);
        }
        playLevel(lanternAt40);
        // The level's start is saved first.
        std::optional<std::string> notice = answerNotice();
        EXPECT_EQ(notice.has_value(), each.refusal == Refusal::fromTheStart);
        const Files before = filesOnDisk();
        std::promise<void> release;
        if (each.refusal == Refusal::fromTheFirstLantern) {
            full.emplace();
            DataListThread::AddAction([held = release.get_future().share()] { held.wait(); });
        }

        // The lantern lights once its save is known to be on the disk.
        play(KXLevelProgressManager::MIN_CHECKPOINT_DELAY);
        touchLantern();
        if (each.refusal == Refusal::fromTheFirstLantern) {
            EXPECT_EQ(lanternClip(), "dark");
            EXPECT_FALSE(showsSavedLabel());
            release.set_value();
        }
        if (const std::optional<std::string> told = answerNotice()) {
            EXPECT_FALSE(notice);
            notice = told;
        }
        ASSERT_EQ(notice.has_value(), fails);
        if (fails) {
            EXPECT_THAT(*notice, testing::HasSubstr(options.dataDir.string()));
        }
        EXPECT_EQ(lanternClip() != "dark", !fails);
        EXPECT_EQ(showsSavedLabel(), !fails);

        // Put back at it, and saved at it again: it stays dark, and nothing more is told.
        map().chrFallFromScreen();
        ASSERT_TRUE(runUntilReloaded());
        EXPECT_EQ(map().CurrentCheckpoint, 1);
        EXPECT_EQ(lanternClip(), fails ? "dark" : "lit");
        play(KXLevelProgressManager::MIN_CHECKPOINT_DELAY);
        touchLantern();
        EXPECT_EQ(lanternClip(), fails ? "dark" : "flare");
        EXPECT_FALSE(answerNotice());
        EXPECT_EQ(lanternClip() != "dark", !fails);
        EXPECT_EQ(logged("cannot write"), fails);
        if (!fails) {
            endRuntime();
            continue;
        }
        EXPECT_EQ(filesOnDisk(), before);

        // Once the folder takes saves again, the next one lights the lantern, the saves that
        // failed are written with it, and the player hears so.
        full.reset();
        locked.reset();
        // The storage thread also writes what it owes every few seconds by itself, so on a slow
        // machine the owed save of this lantern may land, and show the label for its while,
        // before the lantern is touched again.
        bool labelShown = playWatchingSavedLabel(KXLevelProgressManager::MIN_CHECKPOINT_DELAY);
        touchLantern();
        DataListThread::Flush();
        labelShown = playWatchingSavedLabel(0.2f) || labelShown;
        EXPECT_NE(lanternClip(), "dark");
        EXPECT_TRUE(labelShown);
        EXPECT_EQ(answerNotice(), savedAgain);
        EXPECT_NE(filesOnDisk(), before);
        endRuntime();
    }
}

TEST_F(SaveSurvivalTest, ALevelFinishedOnAFullDiskIsSavedOnceTheDiskTakesItAgain) {
    putOnDisk({});
    expectError("cannot write");
    playLevel(lanternAt40);
    EXPECT_FALSE(answerNotice());
    std::optional<FullDisk> full(std::in_place);
    ASSERT_TRUE(finishLevel());
    const std::optional<std::string> notice = answerNotice();
    full.reset();
    ASSERT_TRUE(notice);
    EXPECT_THAT(*notice, testing::HasSubstr(options.dataDir.string()));

    // Nothing else is saved: the finish is written within a few seconds all the same.
    waitForTheOwedWrites();
    EXPECT_EQ(answerNotice(), savedAgain);
    EXPECT_TRUE(logged("is written, now that its folder takes it again"));
    endRuntime();
    startGame();
    EXPECT_TRUE(runUntil([] { return context().progressData; }));
    EXPECT_TRUE(context().progressData->isFinished(firstLevel));
}

TEST_F(SaveSurvivalTest, ANoticeThatNoLongerHoldsGivesWayToTheOneThatDoes) {
    putOnDisk({});
    expectError("cannot write");
    playLevel(lanternAt40);
    EXPECT_FALSE(answerNotice());
    const auto shown = [] {
        return KXPopup::isVisible() ? KXPopup::popup()->CurrentSession()->message : "";
    };
    const auto save = [] {
        context().LevelProgress().requestModifyingState([](GameState*) { return true; });
        DataListThread::Flush();
    };

    // The disk takes the save again while the player has not answered that it cannot: the
    // warning would stand over what is written.
    std::optional<FullDisk> full(std::in_place);
    save();
    run(1.0f);
    EXPECT_THAT(shown(), testing::HasSubstr(options.dataDir.string()));
    full.reset();
    waitForTheOwedWrites();
    run(1.0f);
    EXPECT_EQ(shown(), savedAgain);

    // And the other way round: a save fails again before the player has heard that all is saved.
    full.emplace();
    save();
    full.reset();
    const std::optional<std::string> notice = answerNotice();
    ASSERT_TRUE(notice);
    EXPECT_THAT(*notice, testing::HasSubstr(options.dataDir.string()));
    waitForTheOwedWrites();
    EXPECT_EQ(answerNotice(), savedAgain);
    EXPECT_FALSE(answerNotice());
}

TEST_F(SaveSurvivalTest, ALanternIsLitOnlyByASaveThatHoldsItAndPutOutOnlyByItsOwn) {
    expectError("cannot write");
    playLevel(std::string(lanternAt40) +
              "\n  - {include: /Quillon/Levels/checkpoint, position: [70, 0]}");
    EXPECT_FALSE(answerNotice());
    play(KXLevelProgressManager::MIN_CHECKPOINT_DELAY);
    touchLantern(0);
    EXPECT_FALSE(answerNotice());
    EXPECT_NE(lanternClip(0), "dark");

    // A hard coin's save and then the second lantern's, in flight together, and the disk full
    // between the two: the first lands, the second does not.
    play(KXLevelProgressManager::MIN_CHECKPOINT_DELAY);
    std::promise<void> release;
    std::optional<FullDisk> full;
    DataListThread::AddAction([held = release.get_future().share()] { held.wait(); });
    context().LevelProgress().requestModifyingState([](GameState*) { return true; });
    DataListThread::AddAction([&full] { full.emplace(); });
    touchLantern(1);
    EXPECT_EQ(lanternClip(1), "dark");
    release.set_value();
    EXPECT_TRUE(answerNotice());
    EXPECT_EQ(lanternClip(1), "dark");
    EXPECT_NE(lanternClip(0), "dark");
    EXPECT_FALSE(showsSavedLabel());

    // So it is after a lost life, which is put back at the second lantern.
    map().chrFallFromScreen();
    ASSERT_TRUE(runUntilReloaded());
    EXPECT_EQ(map().CurrentCheckpoint, 2);
    EXPECT_EQ(lanternClip(0), "lit");
    EXPECT_EQ(lanternClip(1), "dark");

    // Once the disk takes the owed save, which holds it, it lights.
    full.reset();
    waitForTheOwedWrites();
    EXPECT_EQ(answerNotice(), savedAgain);
    EXPECT_NE(lanternClip(1), "dark");
}

TEST_F(SaveSurvivalTest, ARecordZeroedCutShortFullOfNoiseOrVastCostsOnlyItself) {
    // Made sparse, so that it costs no disk.
    constexpr std::uintmax_t vast = std::uintmax_t{1} << 30;
    std::mt19937 random;
    for (const auto& [victim, bytes] : saved) {
        std::string noise = bytes;
        std::ranges::generate(noise, [&] { return static_cast<char>(random()); });
        for (const std::string& damaged :
             {std::string(), std::string(bytes.size(), '\0'), bytes.substr(0, bytes.size() / 2),
              noise, sizeOf(vast)}) {
            SCOPED_TRACE(victim.string() + " as " + testing::PrintToString(damaged));
            Files others = saved;
            others.erase(victim);
            putOnDisk(others);
            const bool isVast = damaged == sizeOf(vast);
            engine::files::writeAtomically(victim, isVast ? "" : damaged);
            if (isVast) {
                fs::resize_file(victim, vast);
            }
            const long peak = peakMemoryKiB();

            startGame();
            const KXMenuManager& menus = *context().menuManager;
            EXPECT_TRUE(runUntil([&] { return menus.isMenuOpen(menus.mainMenu); }));
            const auto isIn = [&victim = victim](const char* store) {
                return victim.parent_path().string().ends_with(store);
            };
            EXPECT_NE(context().progressData->isFinished(firstLevel),
                      isIn(KXLevelContext::LEVEL_PROGRESS_DATA_PATH));
            EXPECT_NE(context().characterProgress()->currentWeapon == weapon,
                      isIn(KXLevelContext::CHARACTER_PROGRESS_SAVE_PATH));
            EXPECT_NE(context().LevelProgress().PersistentState().getSavedData() != nullptr,
                      isIn(KXLevelContext::LAST_GAME_SAVE_PATH));
            endRuntime();
            EXPECT_LT(peakMemoryKiB() - peak, 128 * 1024);
            EXPECT_TRUE(!isVast || logged(victim.string()));
            const Files left = filesOnDisk();
            EXPECT_THAT(left, testing::IsSupersetOf(others));
            // An empty file in a store is a deleted record, and the device's id is a spare copy.
            const bool inStore = victim.string().find("/KX/") != std::string::npos;
            if ((inStore && !damaged.empty()) || victim.filename() == "preferences.json" ||
                victim.filename() == "games_service.json") {
                const fs::path aside =
                    victim.parent_path() / ("." + victim.filename().string() + ".damaged");
                EXPECT_THAT(left, testing::Contains(testing::Pair(aside, damaged)));
            }
        }
    }
}

}  // namespace
}  // namespace quillon
