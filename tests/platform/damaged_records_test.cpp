/*
 * Tests how the game treats spoilt files in its data folder: level records, the preferences, the
 * device's id and the games service's file. Damaged records are put aside, while files that cannot
 * be opened, or that are also another file of the game's, are left unread and unwritten. The
 * fixture saves three sound levels and keeps their bytes. Most tests lay these out again, spoil a
 * path, restart and open the store, then save over the spoilt name and flush the storage thread.
 * What they compare are the files left, the store's answers and the number of log lines, since a
 * refusal is to be logged once in a run.
 */
#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <random>
#include <thread>

#include "engine/runtime/device.hpp"
#include "engine/runtime/files.hpp"
#include "engine/runtime/preferences.hpp"
#include "platform/social/games_service.hpp"
#include "platform/social/social_platform.hpp"
#include "platform/storage/level_path.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "platform/storage/storage_thread.hpp"
#include "support/engine_test.hpp"
#include "support/plain_user.hpp"

namespace quillon {
namespace {

namespace fs = std::filesystem;

/// The games service of the running game, which keeps its record in the data folder.
Norvak::SocialPlatforms::LocalGamesService* service() {
    using Norvak::SocialPlatforms::SocialPlatformAndroid;
    // Casts to a reference, so a service of another class throws std::bad_cast here instead of
    // giving callers a null pointer.
    return &dynamic_cast<Norvak::SocialPlatforms::LocalGamesService&>(
        SocialPlatformAndroid::Instance()->NativeClass());
}

/// Three levels saved by the game, of which the middle one is then damaged.
class DamagedRecordsTest : public ContentTest {
protected:
    // The neighbours on both sides of the victim show whether its damage spreads to sound records.
    static constexpr LevelPath before{0, 0, 0};
    static constexpr LevelPath victim{0, 0, 1};
    static constexpr LevelPath after{0, 0, 2};

    void SetUp() override {
        ContentTest::SetUp();
        const auto store = openLevels();
        for (const LevelPath& path : {before, victim, after}) {
            store->setItem(path, progress());
        }
        // The storage thread writes the saves, so the files are read only after this.
        DataListThread::Flush();
        sound = filesOf(folder());
        // The tests count and compare against exactly these three files.
        ASSERT_EQ(sound.size(), 3U);
    }

    // Hides the base's member of the same name, which is why the tests write EngineTest::folder
    // for the folder around the data folder.
    fs::path folder() const { return options.dataDir / "levels"; }
    fs::path fileOf(const LevelPath& path) const {
        return folder() / KXLevelProgressData::toString(path);
    }
    // Throws for a path that SetUp() did not save.
    std::string soundBytesOf(const LevelPath& path) const { return sound.at(fileOf(path)); }

    Ref<KXLevelProgressData> openLevels() {
        const auto store = KXLevelProgressData::construct("levels", {}, true, true);
        runFrames(3);
        return store;
    }

    /// Two coins taken of three, in a document inside an array.
    static std::shared_ptr<LevelProgress> progress() {
        CoinData coins;
        // The two false bits are the coins taken.
        coins.bits = {true, false, false};
        const auto record = std::make_shared<LevelProgress>();
        record->completed = true;
        record->setCoinDatas({coins});
        return record;
    }

    // Looks into the one folder only and keys by full path. A link is read through, so bytes
    // written to its target show here as well.
    static std::map<fs::path, std::string> filesOf(const fs::path& folder) {
        std::map<fs::path, std::string> files;
        for (const fs::path& file : fs::directory_iterator(folder)) {
            files[file] = engine::files::read(file).value_or("(unreadable)");
        }
        return files;
    }

    // The full paths as keys let a test write each file back to where it was.
    std::map<fs::path, std::string> sound;
};

/// Bytes of the sound record with a 32-bit length replaced.
std::string withLength(std::string bytes, std::size_t at, std::int32_t length) {
    // Overwrites four bytes in the machine's own byte order. The caller sees to it that at + 4
    // does not pass the end.
    std::memcpy(bytes.data() + at, &length, sizeof length);
    return bytes;
}

/// Every file under the folder, a link as what it leads to, so that a write through it shows.
std::map<fs::path, std::string> treeOf(const fs::path& root) {
    std::map<fs::path, std::string> files;
    for (const fs::path& file : fs::recursive_directory_iterator(root)) {
        // Has to be asked first, as is_regular_file() follows links and would take a link to a
        // file for the file.
        if (fs::is_symlink(file)) {
            files[file] = "-> " + fs::read_symlink(file).string();
        } else if (fs::is_regular_file(file) && !isDataFolderLock(file)) {
            files[file] = engine::files::read(file).value_or("(unreadable)");
        }
    }
    return files;
}

TEST_F(DamagedRecordsTest, ARecordThatLiesIsNamedPutAsideAndTreatedAsAbsent) {
    const std::string bytes = soundBytesOf(victim);
    // Past the five letters and their zero byte stands the array's length, at byte 56. Seven bytes
    // on, after that length, a type byte and the key "0" with its zero, the coin document begins
    // at byte 63.
    const std::size_t coins = bytes.find("coins") + 6;
    const std::size_t firstCoin = coins + 7;
    // The sizes and offsets in the expected errors hold for a record of just this size.
    ASSERT_EQ(bytes.size(), 97U);
    std::string flipped = bytes;
    // Turns type 8 into 9, whose value takes eight bytes and not one, from byte 15 to byte 22. The
    // next type is then read at byte 23, the first t of "collectedCoinCount", which is 116.
    flipped[4] ^= 0x01;  // The type byte of the first element, "completed".
    std::string badKey = bytes;
    badKey[10] = '\xC0';  // "compl\xC0ted", which would read as not completed.
    std::string renamed = bytes;
    renamed[10] = 'u';  // "compluted": "completed" would take its default, false.
    std::string coinKey = bytes;
    // find() gives the place of the c, so two further on is the s, and the key becomes "ckz".
    coinKey[bytes.find("cks") + 2] = 'z';
    std::string retyped = bytes;
    retyped[bytes.find("collectedCoinCount") - 1] = 0x01;  // The 2 coins, as a float, are 0.
    std::string innerEnd = bytes;
    // The coin document is 32 bytes long, so its closing zero is at 63 + 31, byte 94.
    innerEnd[firstCoin + 31] = 'A';  // The last byte of the coin document.
    const auto length = static_cast<std::int32_t>(bytes.size());
    const std::uint64_t oversized = std::uint64_t{1} << 30;

    // With the outer length one too long, the added zero closes a document of 98 bytes. The zero
    // at byte 96, which closed the sound one, is then read as the type of another element, 0.
    const struct {
        const char* name;
        // Empty in the oversized case alone, which is made by resizing the file and recognised by
        // this further down.
        std::string bytes;
        // A document needs four bytes of length and a closing zero, so 5 at least, and one inside
        // another must leave room for the outer one's zero. With the outer length at 96, the array
        // at byte 56 has 96 - 1 - 56 = 39 bytes. With the array's length at 39 it ends at byte 95,
        // and the coin document has 95 - 1 - 63 = 31.
        std::string error;
    } cases[] = {
        {"zeroed", std::string(bytes.size(), '\0'),
         "The document at byte 0 is 0 bytes long, under the 5 of an empty one"},
        {"cut", bytes.substr(0, 50),
         "The document at byte 0 is 97 bytes long, but only 50 are there for it"},
        {"outer length short", withLength(bytes, 0, length - 1),
         "The document at byte 56 is 40 bytes long, but only 39 are there for it"},
        {"outer length long, over a zero", withLength(bytes + '\0', 0, length + 1),
         "Don't know elementType=0"},
        {"array length long", withLength(bytes, coins, 41),
         "The document at byte 56 is 41 bytes long, but only 40 are there for it"},
        {"array length short", withLength(bytes, coins, 39),
         "The document at byte 63 is 32 bytes long, but only 31 are there for it"},
        {"coin document's length zeroed", withLength(bytes, firstCoin, 0),
         "The document at byte 63 is 0 bytes long, under the 5 of an empty one"},
        {"coin document's length short", withLength(bytes, firstCoin, 20),
         "The elements of the document at byte 63 run on to byte 83, past its length of 20 "
         "bytes"},
        {"a flipped byte", flipped, "Don't know elementType=116"},
        {"a key not UTF-8", badKey, "The key at byte 5 is not UTF-8"},
        {"a key damaged into another", renamed,
         "The key \"compluted\" is none that a level's progress holds"},
        {"a coin key damaged into another", coinKey,
         "The key \"ckz\" is none that a level's coin list holds"},
        {"a count's type byte made a float's", retyped,
         "The value of \"collectedCoinCount\" is of kind Single, where a level's progress keeps "
         "Int32"},
        {"a coin document's last byte", innerEnd,
         "The document at byte 63 ends in the byte 0x41, not in 0"},
        {"bytes after it", bytes + std::string("\0\x07junk", 6),
         "6 bytes follow the record, which ends at byte 97"},
        {"oversized", "", "it holds 1073741824 bytes, and a record holds no more than 4194304"},
    };
    const fs::path file = fileOf(victim);
    const fs::path aside = folder() / ("." + file.filename().string() + ".damaged");
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Also takes away the copy that the last case kept aside, which would otherwise hold the
        // name expected below.
        fs::remove_all(folder());
        for (const auto& [soundFile, soundBytes] : sound) {
            engine::files::writeAtomically(soundFile, soundBytes);
        }
        engine::files::writeAtomically(file, each.bytes);
        if (each.bytes.empty()) {
            // Grows the file without writing its bytes, so on a file system that allows holes it
            // takes up next to no space.
            fs::resize_file(file, oversized);
        }
        restart();
        // A process's peak does not fall again, so it is read just before the store opens and only
        // its growth is judged.
        const long peak = peakMemoryKiB();

        const auto store = openLevels();
        EXPECT_TRUE(logged("reading from file: " + file.string() + " (" + each.error + ")"));
        EXPECT_FALSE(store->isFinished(victim));
        EXPECT_TRUE(store->isFinished(before) && store->isFinished(after));
        EXPECT_EQ(store->Item(after)->coinDatas, progress()->coinDatas);
        // The limit is 64 MiB against a file of 1 GiB, so the size has to be refused before the
        // content is loaded. It is checked before filesOf() goes through the folder, which reads
        // the copy too.
        EXPECT_LT(peakMemoryKiB() - peak, 64 * 1024);

        std::map<fs::path, std::string> left = filesOf(folder());
        ASSERT_THAT(left, testing::Contains(testing::Key(aside)));
        if (each.bytes.empty()) {
            EXPECT_EQ(fs::file_size(aside), oversized);
        } else {
            EXPECT_EQ(left[aside], each.bytes);
        }
        // Apart from the copy, only the two neighbours may be left, with their sound bytes.
        left.erase(aside);
        std::map<fs::path, std::string> others = sound;
        others.erase(file);
        EXPECT_EQ(left, others);
    }

    // The oversized case comes last, so its copy still lies there. A fresh save and a reading in
    // the next run must leave that copy alone.
    openLevels()->setItem(victim, progress());
    restart();
    EXPECT_TRUE(openLevels()->isFinished(victim));
    EXPECT_EQ(fs::file_size(aside), oversized);
}

TEST_F(DamagedRecordsTest, ARecordThatCannotBeOpenedIsLeftAsItIsAndNotWrittenOver) {
    const fs::path file = fileOf(victim);
    const struct {
        const char* name;
        void (*lock)(const fs::path& file);
        const char* reason;
    } cases[] = {
        {"of mode 000", [](const fs::path& file) { fs::permissions(file, fs::perms::none); },
         "Permission denied"},
        {"a pipe",
         [](const fs::path& file) {
             // The name must be free for mkfifo(). The store has to notice that this is no regular
             // file without waiting for someone to write into it.
             fs::remove(file);
             ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
         },
         "Operation not supported"},
        {"a link to nothing",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_symlink("moved away", file);
         },
         "it links to what is not there"},
        {"a folder",
         [](const fs::path& file) {
             fs::remove(file);
             fs::create_directory(file);
         },
         "Is a directory"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        for (const auto& [soundFile, soundBytes] : sound) {
            engine::files::writeAtomically(soundFile, soundBytes);
        }
        each.lock(file);
        const fs::file_status locked = fs::symlink_status(file);
        const std::string withheld =
            "a change to " + file.filename().string() + " of KXLevelProgressData is not saved";
        // Each case withholds a change to the same record, so the line's count carries on from
        // case to case.
        const int withheldBefore = countLogged(withheld);
        restart();
        {
            // Mode 000 stops an ordinary user but not a superuser.
            const engine::PlainUser user;
            const auto store = openLevels();
            EXPECT_TRUE(logged(file.string() + " (" + each.reason +
                               "): it is left as it is, and not written over while the game runs"));
            EXPECT_FALSE(store->isFinished(victim));
            EXPECT_TRUE(store->isFinished(before) && store->isFinished(after));

            // Saved twice to show that the refusal is logged once. The record after it is saved
            // with the progress it already had, so its bytes come out unchanged.
            store->setItem(victim, progress());
            store->setItem(victim, progress());
            store->setItem(after, progress());
            // The change holds in memory for the rest of the run, although no file takes it.
            EXPECT_TRUE(store->isFinished(victim));
            DataListThread::Flush();
        }
        EXPECT_EQ(countLogged(withheld), withheldBefore + 1);
        EXPECT_EQ(fs::symlink_status(file).type(), locked.type());
        EXPECT_EQ(fs::symlink_status(file).permissions(), locked.permissions());
        // Setting permissions through the link would fail, as it leads nowhere. The other kinds
        // get them back so that they can be read and removed.
        if (!fs::is_symlink(file)) {
            fs::permissions(file, fs::perms::owner_all);
        }
        std::map<fs::path, std::string> left = filesOf(folder());
        // Three names as before, so there is neither a copy kept aside nor a leftover of a write.
        EXPECT_EQ(left.size(), sound.size());
        if (fs::is_regular_file(file)) {
            EXPECT_EQ(left, sound);
        }
        // Clears the pipe, the link or the folder away, as the next case begins by writing a sound
        // file under this name and could not replace a folder.
        fs::remove(file);
    }
}

TEST_F(DamagedRecordsTest, ALinkedRecordIsReadAndWrittenWhereItLeads) {
    const fs::path file = fileOf(victim);
    const fs::path elsewhere = EngineTest::folder / "elsewhere" / file.filename();
    fs::create_directories(elsewhere.parent_path());
    fs::rename(file, elsewhere);
    // A relative target is resolved from the folder that holds the link, hence the path relative
    // to folder().
    fs::create_symlink(fs::relative(elsewhere, folder()), file);
    restart();
    const auto store = openLevels();
    ASSERT_TRUE(store->isFinished(victim));

    const auto more = progress();
    // Three bits set where the sound record has one, so the saved bytes must differ.
    more->coinDatas[0].bits = {true, true, true};
    store->setItem(victim, more);
    DataListThread::Flush();
    // The save must replace the file at the far end. Putting a new file under the record's own
    // name would remove the link and leave the old bytes elsewhere.
    EXPECT_TRUE(fs::is_symlink(file));
    EXPECT_NE(engine::files::read(elsewhere), soundBytesOf(victim));
    restart();
    EXPECT_EQ(openLevels()->Item(victim)->coinDatas, more->coinDatas);
    EXPECT_TRUE(fs::is_symlink(file));
}

TEST_F(DamagedRecordsTest, ALinkToAnotherRecordOfItsStoreIsNeitherReadNorWrittenThrough) {
    const fs::path file = fileOf(victim);
    const fs::path elsewhere = EngineTest::folder / "elsewhere";
    // Another store's record, which this store would read as one of its own.
    const fs::path otherStore = options.dataDir / "other levels" / file.filename();
    const struct {
        const char* name;
        // Two links where the clash is between two records of the store that lead to the same
        // file.
        std::vector<std::pair<fs::path, fs::path>> links;
        std::string fault;
    } cases[] = {
        {"to a record beside it",
         {{file, fileOf(before).filename()}},
         "which leads to " + fileOf(before).string() + ", another file of its own folder"},
        {"to a copy kept aside beside it",
         {{file, ".kept.damaged"}},
         "which leads to " + (folder() / ".kept.damaged").string() +
             ", another file of its own folder"},
        {"to the file that another record leads to",
         {{file, elsewhere / "shared"}, {fileOf(after), elsewhere / "shared"}},
         "which leads to " + (elsewhere / "shared").string() + ", as " +
             fileOf(after).filename().string() + " does too"},
        {"to a record of another store",
         {{file, fs::relative(otherStore, folder())}},
         "which leads to " + otherStore.string() + ", another file that the game keeps"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // Removes the links of the case before, so that the sound records are written to plain
        // files and not through them.
        emptyFolder(options.dataDir);
        for (const auto& [soundFile, soundBytes] : sound) {
            engine::files::writeAtomically(soundFile, soundBytes);
        }
        // This and the two other targets hold a finished level, so a victim read through its link
        // would turn up as finished.
        engine::files::writeAtomically(folder() / ".kept.damaged", soundBytesOf(after));
        engine::files::writeAtomically(elsewhere / "shared", soundBytesOf(after));
        engine::files::writeAtomically(otherStore, soundBytesOf(after));
        for (const auto& [link, target] : each.links) {
            fs::remove(link);
            fs::create_symlink(target, link);
        }
        // Reads through the links, so it covers the bytes at their far ends too.
        const std::map<fs::path, std::string> kept = filesOf(folder());
        const std::string withheld =
            "a change to " + file.filename().string() + " of KXLevelProgressData is not saved";
        const int withheldBefore = countLogged(withheld);
        restart();
        const auto store = openLevels();
        EXPECT_TRUE(logged("KXLevelProgressData does not read " + file.string() + ", " +
                           each.fault +
                           ": it is left as it is, and not written over while the game runs"));
        EXPECT_FALSE(store->isFinished(victim));
        // This record is read as ever, even in the case where the victim's link leads to it.
        EXPECT_TRUE(store->isFinished(before));

        // An unfinished level, unlike what the targets hold, so a write through the link would
        // change their bytes.
        store->setItem(victim, std::make_shared<LevelProgress>());
        store->setItem(victim, std::make_shared<LevelProgress>());
        DataListThread::Flush();
        EXPECT_EQ(countLogged(withheld), withheldBefore + 1);
        EXPECT_EQ(filesOf(folder()), kept);
        EXPECT_EQ(engine::files::read(elsewhere / "shared"), soundBytesOf(after));
        EXPECT_EQ(engine::files::read(otherStore), soundBytesOf(after));
        EXPECT_TRUE(fs::is_symlink(file));
    }
}

TEST_F(DamagedRecordsTest, ASecondNameOfAnotherFileOfTheGamesIsLeftUnderEachNameInEveryRun) {
    // Set after the fixture's first run, so it takes effect with the restart in each case.
    options.cloudDir = EngineTest::folder / "cloud";
    const fs::path file = fileOf(victim);
    const std::string name = file.filename();
    const std::string first = fileOf(before).filename();
    const fs::path ownEntry = options.cloudDir / "levels" / name;
    // The log gives the other name by file name alone where it lies in the same folder, and by its
    // full path elsewhere. Only in the first case are both names records of the store, so only
    // that one expects two lines.
    const struct {
        const char* name;
        /// The other name, which holds the record of another level as a whole.
        fs::path other;
        /// Which of the two names are left, and why, should it be no other.
        std::vector<std::pair<fs::path, std::string>> left;
    } cases[] = {
        {"the record before it, which sorts first",
         fileOf(before),
         {{file, first}, {fileOf(before), name}}},
        {"a cloud entry of another level",
         options.cloudDir / "levels" / first,
         {{file, (options.cloudDir / "levels" / first).string()}}},
        {"a cloud entry of another table",
         options.cloudDir / "KX_CharacterProgress/IO",
         {{file, (options.cloudDir / "KX_CharacterProgress/IO").string()}}},
        {"a copy kept aside beside it",
         folder() / ("." + first + ".damaged"),
         {{file, "." + first + ".damaged"}}},
        {"a write of the record before it, cut short",
         folder() / ("." + first + ".partial"),
         {{file, "." + first + ".partial"}}},
        {"another store's record",
         options.dataDir / "other levels" / name,
         {{file, (options.dataDir / "other levels" / name).string()}}},
        {"the preferences",
         options.dataDir / "preferences.json",
         {{file, (options.dataDir / "preferences.json").string()}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        emptyFolder(options.dataDir);
        fs::remove_all(options.cloudDir);
        for (const auto& [soundFile, soundBytes] : sound) {
            engine::files::writeAtomically(soundFile, soundBytes);
        }
        // Holds the bytes of the third level in every case. In the first case they replace the
        // record before the victim.
        engine::files::writeAtomically(each.other, soundBytesOf(after));
        // Older than any write still under way, so that only what is left keeps it.
        fs::last_write_time(each.other, fs::file_time_type::clock::now() - std::chrono::hours(2));
        fs::remove(file);
        // From here on the two names are one file, which can be told only by the file's identity
        // and not by its path.
        fs::create_hard_link(each.other, file);
        const std::string withheld = "a change to " + name + " of KXLevelProgressData is not saved";
        const int withheldBefore = countLogged(withheld);
        // Nothing about the file may change in the first run, so the second has to meet the same
        // state and log each line once more. Each line belongs to one case alone, so its count
        // equals the run's number.
        for (int run = 1; run <= 2; ++run) {
            SCOPED_TRACE(fmt::format("run {}", run));
            restart();
            const auto store = openLevels();
            for (const auto& [left, other] : each.left) {
                EXPECT_EQ(countLogged("KXLevelProgressData does not read " + left.string() +
                                      ", which is the file of " + other +
                                      " too, under a second name: it is left as it is, and not "
                                      "written over while the game runs"),
                          run);
            }
            // The shared file holds a finished level, so this shows that it was not read under the
            // victim's name.
            EXPECT_FALSE(store->isFinished(victim));
            // What the game does to each name: saves it, or clears it away as a write cut short.
            // The hidden name that an earlier build wrote the record before it through is no
            // write's now: writes go through names of their own.
            store->setItem(victim, progress());
            // An unfinished level differs from the shared bytes. The victim's own save has the
            // same bytes as the file, so for that one fs::equivalent() tells: an atomic write
            // would put a new file under the name.
            store->setItem(before, std::make_shared<LevelProgress>());
            store->setItem(after, std::make_shared<LevelProgress>());
            DataListThread::Flush();
            EXPECT_TRUE(fs::equivalent(file, each.other));
            EXPECT_EQ(engine::files::read(file), soundBytesOf(after));
        }
        // Two runs with one line each.
        EXPECT_EQ(countLogged(withheld), withheldBefore + 2);
    }

    // A record and the cloud's entry of it are one record in two places, as a tool that gives
    // files of the same bytes one file makes of them: it is read, and its save parts them.
    emptyFolder(options.dataDir);
    for (const auto& [soundFile, soundBytes] : sound) {
        engine::files::writeAtomically(soundFile, soundBytes);
    }
    // This is the cloud's place for the victim itself, where the entries in the cases above belong
    // to other records.
    engine::files::writeAtomically(ownEntry, soundBytesOf(victim));
    fs::remove(file);
    fs::create_hard_link(ownEntry, file);
    const int secondNames = countLogged("under a second name");
    restart();
    const auto store = openLevels();
    EXPECT_EQ(countLogged("under a second name"), secondNames);
    EXPECT_TRUE(store->isFinished(victim));
    store->setItem(victim, std::make_shared<LevelProgress>());
    DataListThread::Flush();
    // The save puts a new file in the data folder, so the old bytes stay in the cloud's entry
    // instead of changing under both names.
    EXPECT_FALSE(fs::equivalent(file, ownEntry));
    EXPECT_EQ(engine::files::read(ownEntry), soundBytesOf(victim));
    EXPECT_NE(engine::files::read(file), soundBytesOf(victim));
}

TEST_F(DamagedRecordsTest, ARecordThatBecomesAnothersWhileTheGameRunsIsNotWrittenThrough) {
    options.cloudDir = EngineTest::folder / "cloud";
    const fs::path file = fileOf(victim);
    const std::string name = file.filename();
    const fs::path otherStore = options.dataDir / "other levels" / name;
    const fs::path entry = options.cloudDir / "levels" / fileOf(after).filename();
    const struct {
        const char* name;
        fs::path other;
        bool symbolic;
        std::string fault;
        /// Whether the game has written the other since it read it, which makes it another file.
        bool writtenSince = false;
    } cases[] = {
        {"a link to the record beside it", fileOf(before), true,
         "which leads to " + fileOf(before).string() + ", another file of its own folder"},
        {"a link to another store's record", otherStore, true,
         "which leads to " + otherStore.string() + ", another file that the game keeps"},
        {"a second name of the record beside it", fileOf(before), false,
         "which is the file of " + fileOf(before).filename().string() +
             " too, under a second name"},
        {"a second name of a cloud entry of another level", entry, false,
         "which is the file of " + entry.string() + " too, under a second name"},
        {"a second name of the record beside it, as the game wrote it since", fileOf(before), false,
         "which is the file of " + fileOf(before).filename().string() + " too, under a second name",
         true},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        emptyFolder(options.dataDir);
        fs::remove_all(options.cloudDir);
        for (const auto& [soundFile, soundBytes] : sound) {
            engine::files::writeAtomically(soundFile, soundBytes);
        }
        engine::files::writeAtomically(otherStore, soundBytesOf(after));
        engine::files::writeAtomically(entry, soundBytesOf(after));
        restart();
        const auto store = openLevels();
        // The record is still sound when the store reads it, so the check that comes later has to
        // be made at the save.
        ASSERT_TRUE(store->isFinished(victim));
        if (each.writtenSince) {
            // This save puts a new file under the neighbour's name, so what the store knew of the
            // file it read no longer identifies it.
            store->setItem(before, progress());
            DataListThread::Flush();
        }
        // Swapped while the game runs, as a rename does it.
        const fs::path swapped = folder() / "swapped";
        if (each.symbolic) {
            fs::create_symlink(each.other, swapped);
        } else {
            fs::create_hard_link(each.other, swapped);
        }
        // The rename replaces the record in one step, so the running game at no time finds the
        // name empty.
        fs::rename(swapped, file);
        // Taken after the swap and over the whole test folder, so a write into the other store or
        // the cloud folder shows as well.
        const std::map<fs::path, std::string> laid = treeOf(EngineTest::folder);

        const std::string line =
            "a change to " + name + " of KXLevelProgressData is not saved: " + file.string() +
            ", " + each.fault + ", is left as it is, and not written over while the game runs";
        // Two of the cases expect the very same words, so the growth is checked and not a total of
        // 1.
        const int lines = countLogged(line);
        store->setItem(victim, std::make_shared<LevelProgress>());
        store->setItem(victim, std::make_shared<LevelProgress>());
        DataListThread::Flush();
        EXPECT_EQ(countLogged(line), lines + 1);
        EXPECT_EQ(treeOf(EngineTest::folder), laid);
        // The name must still be what the swap made of it, either a link or a second name of the
        // other file.
        EXPECT_TRUE(fs::is_symlink(file) || fs::equivalent(file, each.other));
    }
}

TEST_F(DamagedRecordsTest, RecordsOfSeveralNamesReadBeforeTheWalkEndsAreLeftOnceItTellsWhose) {
    // A cloud folder that takes the walk a while, so that the store opens before it ends, as a
    // player's start goes on.
    options.cloudDir = EngineTest::folder / "cloud";
    const fs::path heap = options.cloudDir / "heap";
    fs::create_directories(heap);
    constexpr int heapFiles = 20000;
    for (int each = 0; each < heapFiles; ++each) {
        // The temporary stream is closed at the end of the statement, so the loop holds one file
        // open at a time.
        std::ofstream(heap / std::to_string(each)).put('x');
    }
    // The victim's other name is out of the game's folders, as a backup made with links leaves
    // it; the two others are one file.
    const fs::path backup = EngineTest::folder / "backup" / fileOf(victim).filename();
    fs::create_directories(backup.parent_path());
    // Gives the victim a link count of 2, the same as the two others will have. The count alone
    // therefore cannot tell which files the game must leave; it takes the walk to show where the
    // other names are.
    fs::create_hard_link(fileOf(victim), backup);
    // A hard link can be made only under a name that is free.
    fs::remove(fileOf(after));
    fs::create_hard_link(fileOf(before), fileOf(after));
    const auto leftLine = [this](const LevelPath& left, const LevelPath& other) {
        return "KXLevelProgressData does not read " + fileOf(left).string() +
               ", which is the file of " + fileOf(other).filename().string() +
               " too, under a second name: it is left as it is";
    };
    // Turned off ahead of the restart, so that the store opens without waiting for the walk to
    // end.
    awaitSecondNames = false;
    restart();
    const auto store = openLevels();
    // The walk runs below the game, as long as it takes.
    for (const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(60);
         !logged(leftLine(after, before)) && std::chrono::steady_clock::now() < end;) {
        // Frames go on while the walk runs, as in a game being played. After 60 seconds the loop
        // gives up, so a walk that reports nothing fails the checks below instead of hanging the
        // test.
        runFrames();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_EQ(countLogged(leftLine(before, after)), 1);
    EXPECT_EQ(countLogged(leftLine(after, before)), 1);
    // Whatever was read from the shared file before the walk ended no longer counts once the lines
    // are logged.
    EXPECT_FALSE(store->isFinished(before));
    EXPECT_FALSE(store->isFinished(after));
    // Its second name lies outside the game's folders, so it is read like any other record.
    EXPECT_TRUE(store->isFinished(victim));

    for (const LevelPath& path : {before, victim, after}) {
        store->setItem(path, std::make_shared<LevelProgress>());
    }
    DataListThread::Flush();
    // Neither save reached the shared file. The victim's was made as a new file, which parted it
    // from the backup and left the backup's bytes as they were.
    EXPECT_TRUE(fs::equivalent(fileOf(before), fileOf(after)));
    EXPECT_EQ(engine::files::read(fileOf(before)), soundBytesOf(before));
    EXPECT_FALSE(fs::equivalent(fileOf(victim), backup));
    EXPECT_NE(engine::files::read(fileOf(victim)), soundBytesOf(victim));
    EXPECT_EQ(engine::files::read(backup), soundBytesOf(victim));
}

TEST_F(DamagedRecordsTest, ACopyGoesByWhatItHoldsAndByWhenItWasKeptAsideNotByItsRecordsLastWrite) {
    const fs::path file = fileOf(victim);
    const std::string name = file.filename();
    // Leaves a whole document in which one key is unknown, so the copies are refused as records
    // but still differ from junk.
    const auto damaged = [](std::string bytes) {
        bytes[10] = 'u';  // "compluted", as a failing sector might make of it each time.
        return bytes;
    };
    // The record that lived longest, and the fresh one that took its place.
    const std::string progress = damaged(soundBytesOf(victim));
    // From here on the name progress means the damaged bytes and hides the fixture's method.
    openLevels()->setItem(victim, std::make_shared<LevelProgress>());
    DataListThread::Flush();
    // An unfinished level damaged in the same way, so its bytes differ from those of the
    // long-lived record.
    const std::string fresh = damaged(engine::files::read(file).value());
    std::mt19937 random(47);
    // Each call draws on from the same generator, so the pieces differ from one another, and the
    // fixed seed repeats them in each run of the test.
    const auto junk = [&] {
        std::string bytes(30, '\0');
        for (char& byte : bytes) {
            byte = static_cast<char>(random());
        }
        return bytes;
    };
    /// A copy that an earlier run kept aside so many hours ago.
    struct Copy {
        std::string name;
        std::string bytes;
        // Set as the copy's file date, which stands for the time when it was kept aside.
        int hoursAgo;
    };
    using Copies = std::vector<Copy>;
    // At 70 hours it is older than any other copy laid out below, and yet it has to outlast them.
    const Copy first{"." + name + ".damaged", progress, 70};
    // Makes one copy each of different files, .other1.damaged, .other2.damaged and so on, all of
    // the same age. The bytes come from a callable that is run once for each copy, so junk is new
    // each time.
    const auto others = [](const std::string& stem, std::size_t count, const auto& bytes) {
        Copies copies;
        for (std::size_t index = 1; index <= count; ++index) {
            copies.push_back({"." + stem + std::to_string(index) + ".damaged", bytes(), 24});
        }
        return copies;
    };
    // Numbers start at 2, as a first copy carries none. Number 2 is 62 hours old and each later
    // one an hour younger: with a count of 62, the last is number 63 and 1 hour old.
    const auto freshCopies = [&](Copies copies, int count) {
        for (int index = 2; index <= count + 1; ++index) {
            copies.push_back({"." + name + ".damaged-" + std::to_string(index), fresh, 64 - index});
        }
        return copies;
    };
    const int ceiling = static_cast<int>(engine::files::keptAsideCeiling);
    /// A damaged file that a run meets, last written so long ago.
    struct Damaged {
        std::string file;
        std::string bytes;
        std::chrono::hours lastWrite{0};
    };
    // In the first case every copy is the only one of its file, although the bytes are alike, and
    // an older one goes before the copy just made. In the second a copy goes whose bytes a
    // neighbour of the same name holds too. In the third there is no such pair, and junk that is
    // no document goes before documents that are older.
    const struct {
        const char* name;
        Copies earlier;
        // Each run adds one copy, and the last one brings the folder to 65, one over the ceiling
        // of 64. The first two cases start with 63 copies and have two runs; the third starts with
        // 64 and has one.
        std::vector<Damaged> runs;
        // The copy that goes and the reason for it, worded as the log puts them after the folder's
        // path.
        std::string removed;
    } cases[] = {
        {"a record last written long ago, beside others' copies",
         others("other", ceiling - 1, [&] { return progress; }),
         {{name, progress, std::chrono::days(30)}, {"other", progress}},
         ".other1.damaged, the only copy of other1, as"},
        {"a failing sector, which damages the fresh record in each run after",
         freshCopies({first}, ceiling - 2),
         {{name, fresh}, {name, fresh}},
         "." + name + ".damaged-3, which holds the same bytes as ." + name + ".damaged-2, as"},
        {"junk beside it and a fresh record's copy",
         freshCopies(
             [&] {
                 Copies copies = others("junk", ceiling - 2, junk);
                 copies.push_back(first);
                 return copies;
             }(),
             1),
         {{"junk", junk()}},
         ".junk1.damaged, the only copy of junk1 and no document at all, as"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        fs::remove_all(folder());
        for (const auto& [soundFile, soundBytes] : sound) {
            engine::files::writeAtomically(soundFile, soundBytes);
        }
        const auto now = fs::file_time_type::clock::now();
        for (const Copy& copy : each.earlier) {
            engine::files::writeAtomically(folder() / copy.name, copy.bytes);
            // Writing leaves the present time on the copy, so its age is set afterwards.
            fs::last_write_time(folder() / copy.name, now - std::chrono::hours(copy.hoursAgo));
        }
        const int removedBefore = countLogged("removed ");
        // One run for each damaged file.
        for (const Damaged& damage : each.runs) {
            engine::files::writeAtomically(folder() / damage.file, damage.bytes);
            // Thirty days back in the first case. The copy made from this file must count as new
            // all the same, by the time at which it was kept aside.
            fs::last_write_time(folder() / damage.file, now - damage.lastWrite);
            restart();
            // The returned store is let go at once; opening it is what puts the damaged file
            // aside.
            openLevels();
        }
        // Exactly one removal, as a single copy is over the ceiling.
        EXPECT_EQ(countLogged("removed "), removedBefore + 1);
        EXPECT_TRUE(logged("removed " + (folder() / each.removed).string() + " " +
                           folder().string() + " keeps no more than 64 damaged files"));
        // Whichever copy had to go, the one of the long-lived record is there with its bytes
        // unchanged.
        EXPECT_EQ(engine::files::read(folder() / first.name), progress);
        std::size_t copies = 0;
        for (const fs::path& entry : fs::directory_iterator(folder())) {
            copies += engine::files::isKeptAside(entry) ? 1 : 0;
        }
        EXPECT_EQ(copies, engine::files::keptAsideCeiling);
    }
}

TEST_F(DamagedRecordsTest, AFolderThatCannotBeListedIsNotWrittenIn) {
    // It may still be written in: a fresh record would go over a sound one that was never read.
    fs::permissions(folder(), fs::perms::owner_write | fs::perms::owner_exec);
    restart();
    {
        // A superuser could list the folder whatever its mode, and nothing would be refused.
        const engine::PlainUser user;
        const auto store = openLevels();
        EXPECT_TRUE(logged("cannot open " + folder().string() +
                           " (Permission denied): what it holds is left as it is, and not "
                           "written over while the game runs"));
        EXPECT_FALSE(store->isFinished(victim));
        // Changed twice in one run, while the count below allows for a single line.
        store->setItem(victim, std::make_shared<LevelProgress>());
        store->setItem(victim, std::make_shared<LevelProgress>());
        DataListThread::Flush();
    }
    EXPECT_EQ(countLogged("a change to " + fileOf(victim).filename().string() +
                          " of KXLevelProgressData is not saved"),
              1);
    // Listing the folder needs the read permission that was taken away above.
    fs::permissions(folder(), fs::perms::owner_all);
    EXPECT_EQ(filesOf(folder()), sound);
}

TEST_F(DamagedRecordsTest, ADataFileThatIsAnotherFileOfTheGamesIsNeitherReadNorWrittenOver) {
    using Norvak::SocialPlatforms::LocalGamesService;
    const fs::path preferences = options.dataDir / "preferences.json";
    const fs::path id = options.dataDir / "device-id";
    const fs::path games = options.dataDir / LocalGamesService::fileName;
    const fs::path outside = EngineTest::folder / "elsewhere" / "shared";
    engine::preferences::setInt("volume", 7);
    const std::string soundId = engine::device::id();
    service()->reportProgress("sprout", 25);
    // The service's file is expected on disk only after these frames and the flush, so the tree is
    // captured after both.
    runFrames(2);
    DataListThread::Flush();
    const std::map<fs::path, std::string> soundTree = treeOf(options.dataDir);
    // Without the service's file in the tree, the cases about it would have nothing to lay out or
    // to compare.
    ASSERT_TRUE(soundTree.contains(games));
    // What each file's own writer does with it, which a link would carry onto its target.
    const auto change = [&](const fs::path& file) {
        if (file == preferences) {
            // Gives 0 where the file itself says 7, which shows that the preferences were not
            // read. The change to 9 must not reach the other file.
            EXPECT_EQ(engine::preferences::getInt("volume"), 0);
            engine::preferences::setInt("volume", 9);
        } else if (file == id) {
            // The id comes out the same although its file is not read.
            EXPECT_EQ(engine::device::id(), soundId);
        } else {
            // Goes beyond the 25 in the file, so there is something new to save.
            service()->reportProgress("sprout", 50);
            runFrames(2);
        }
    };
    const fs::path hardLink;  // As a target: a second name of the file that the link names.
    // Where a data file leads to another file of the game's, only the one that leads there is
    // left. Where two data files share one file, through links to it or as two names of it, each
    // is left and its line names the other.
    const struct {
        const char* name;
        std::vector<std::pair<fs::path, fs::path>> links;
        /// Each file that is left, and why.
        std::vector<std::pair<fs::path, std::string>> left;
    } cases[] = {
        {"the preferences, to a record",
         {{preferences, fs::relative(fileOf(before), options.dataDir)}},
         {{preferences,
           "leads to " + fileOf(before).string() + ", another file that the game keeps"}}},
        {"the device's id, to a record",
         {{id, fs::relative(fileOf(before), options.dataDir)}},
         {{id, "leads to " + fileOf(before).string() + ", another file that the game keeps"}}},
        {"the games service's, to a record",
         {{games, fs::relative(fileOf(before), options.dataDir)}},
         {{games, "leads to " + fileOf(before).string() + ", another file that the game keeps"}}},
        {"the device's id, to the preferences",
         {{id, preferences.filename()}},
         {{id, "leads to " + preferences.string() + ", another file of its own folder"}}},
        {"the preferences, to the games service's",
         {{preferences, games.filename()}},
         {{preferences, "leads to " + games.string() + ", another file of its own folder"}}},
        {"the preferences and the games service's, to one file elsewhere",
         {{preferences, outside}, {games, outside}},
         {{preferences, "leads to " + outside.string() + ", as games_service.json does too"},
          {games, "leads to " + outside.string() + ", as preferences.json does too"}}},
        {"the device's id, a second name of a record",
         {{id, hardLink}},
         {{id, "is the file of " + fileOf(before).string() + " too, under a second name"}}},
        {"the preferences and the games service's, two names of one file",
         {{preferences, hardLink}},
         {{preferences, "is the file of " + games.string() + " too, under a second name"},
          {games, "is the file of " + preferences.string() + " too, under a second name"}}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        emptyFolder(options.dataDir);
        fs::remove_all(outside.parent_path());
        // Brings back every file as captured, which also undoes the links of the case before.
        for (const auto& [file, bytes] : soundTree) {
            engine::files::writeAtomically(file, bytes);
        }
        engine::files::writeAtomically(outside, soundTree.at(games));
        for (const auto& [link, target] : each.links) {
            // Links of either kind need the name to be free.
            fs::remove(link);
            if (target != hardLink) {
                fs::create_symlink(target, link);
            } else if (link == id) {
                // The second name is made with a record for the id, and with the games service's
                // file for the preferences.
                fs::create_hard_link(fileOf(before), link);
            } else {
                fs::create_hard_link(games, link);
            }
        }
        const std::map<fs::path, std::string> laid = treeOf(options.dataDir);
        // Lies beyond the data folder, so treeOf() does not cover it.
        const std::optional<std::string> laidOutside = engine::files::read(outside);
        restart();
        for (const auto& [file, why] : each.left) {
            // Each spoilt file is put to use by its own reader and writer, so a write through the
            // link would have its chance before the comparison.
            change(file);
        }
        DataListThread::Flush();
        for (const auto& [file, why] : each.left) {
            // No two cases expect the same words about a file, so the count can be 1 without a
            // figure taken beforehand.
            EXPECT_EQ(countLogged(file.string() + " is not read, as it " + why), 1);
        }
        EXPECT_EQ(treeOf(options.dataDir), laid);
        EXPECT_EQ(engine::files::read(outside), laidOutside);
        // A record that shares its file with one of these is left alike, under its own name.
        const bool shared = fs::hard_link_count(fileOf(before)) > 1;
        const std::string recordLeft = "KXLevelProgressData does not read " +
                                       fileOf(before).string() + ", which is the file of " +
                                       id.string() + " too, under a second name";
        const int recordLeftBefore = countLogged(recordLeft);
        // The record is either finished or shared: sharing its file with the id leaves it unread,
        // and in all other cases it is read as usual.
        EXPECT_NE(openLevels()->isFinished(before), shared);
        EXPECT_EQ(countLogged(recordLeft) - recordLeftBefore, shared ? 1 : 0);
    }

    // One that leads out of the game's folders alone is its file's.
    emptyFolder(options.dataDir);
    for (const auto& [file, bytes] : soundTree) {
        engine::files::writeAtomically(file, bytes);
    }
    engine::files::writeAtomically(outside, soundTree.at(preferences));
    fs::remove(preferences);
    // No other file of the game's leads to this target and it lies outside the data folder, so the
    // link is read and written through.
    fs::create_symlink(outside, preferences);
    restart();
    EXPECT_EQ(engine::preferences::getInt("volume"), 7);
    engine::preferences::setInt("volume", 9);
    // The write went to the far end and left the link in place.
    EXPECT_TRUE(fs::is_symlink(preferences));
    EXPECT_NE(engine::files::read(outside), soundTree.at(preferences));
    // Only a new run shows that the value was saved, as this one would give 9 from memory anyway.
    restart();
    EXPECT_EQ(engine::preferences::getInt("volume"), 9);
}

TEST_F(DamagedRecordsTest, ADataFileThatBecomesAnothersWhileTheGameRunsIsNotWrittenThrough) {
    using Norvak::SocialPlatforms::LocalGamesService;
    const fs::path preferences = options.dataDir / "preferences.json";
    const fs::path games = options.dataDir / LocalGamesService::fileName;
    const struct {
        const char* name;
        fs::path file;
        bool symbolic;
        void (*change)(LocalGamesService* service);
        std::string line;
    } cases[] = {
        {"the preferences, made a link to a record", preferences, true,
         [](LocalGamesService*) { engine::preferences::setInt("volume", 9); },
         ", which leads to " + fileOf(before).string() +
             ", another file that the game keeps, is left as it is, and not written over while "
             "the game runs"},
        {"the games service's, made a second name of a record", games, false,
         [](LocalGamesService* service) { service->reportProgress("sprout", 50); },
         ", which is the file of " + fileOf(before).string() +
             " too, under a second name, is left as it is, and not written over while the game "
             "runs"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        engine::preferences::setInt("volume", 7);
        service()->reportProgress("sprout", 25);
        runFrames(2);
        // Both files have been written before the swap, so the changes below are the first to meet
        // the link.
        DataListThread::Flush();
        const fs::path swapped = options.dataDir / "swapped";
        if (each.symbolic) {
            fs::create_symlink(fileOf(before), swapped);
        } else {
            fs::create_hard_link(fileOf(before), swapped);
        }
        fs::rename(swapped, each.file);
        each.change(service());
        // The same change again, which must be refused without a second line.
        each.change(service());
        runFrames(2);
        DataListThread::Flush();
        EXPECT_EQ(countLogged(each.file.string() + each.line), 1);
        EXPECT_EQ(engine::files::read(fileOf(before)), soundBytesOf(before));
        // Removes the name alone, and the record stays under its own. The restart then lets the
        // next case begin without the swapped file.
        fs::remove(each.file);
        restart();
    }
}

TEST_F(DamagedRecordsTest, ADataFileThatBecomesAnothersWhileItsWriteIsOwedIsNotWrittenThrough) {
    using Norvak::SocialPlatforms::LocalGamesService;
    const struct {
        const char* name;
        fs::path file;
        void (*change)();
    } cases[] = {
        {"the preferences, whose owed write goes once more as the game ends",
         options.dataDir / "preferences.json", [] { engine::preferences::setInt("volume", 9); }},
        {"the games service's, whose owed write the storage thread tries again",
         options.dataDir / LocalGamesService::fileName,
         [] { service()->reportProgress("sprout", 50); }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        {
            const engine::PlainUser user;
            restart();  // Its storage thread meets the folder's permissions.
            expectError("cannot write " + each.file.string());
            // An atomic write makes a new file beside the old one, which takes write permission on
            // the folder. Without it the write fails and stays owed.
            fs::permissions(options.dataDir, fs::perms::owner_write, fs::perm_options::remove);
            each.change();
            runFrames(2);
            // Lets the first attempt fail while the folder still refuses writes.
            DataListThread::Flush();
            fs::permissions(options.dataDir, fs::perms::owner_write, fs::perm_options::add);
            // The folder takes writes again, and the file has become a link to a record since
            // its write was refused.
            const fs::path swapped = options.dataDir / "swapped";
            fs::create_symlink(fileOf(before), swapped);
            fs::rename(swapped, each.file);
            // Once the game has ended, no owed write can come any more, so the checks below see
            // the final state.
            endRuntime();
        }
        EXPECT_EQ(engine::files::read(fileOf(before)), soundBytesOf(before));
        EXPECT_EQ(countLogged(each.file.string() + ", which leads to " + fileOf(before).string() +
                              ", another file that the game keeps, is left as it is, and not "
                              "written over while the game runs"),
                  1);
        // Takes the link away, so that the next case, and the restart after the loop, find the
        // name free.
        fs::remove(each.file);
    }
    // The loop leaves the runtime ended, so this starts one again, as the test found it.
    restart();
}

TEST_F(DamagedRecordsTest, AStoresFolderThatIsAnothersIsNeitherReadNorWrittenIn) {
    const fs::path otherFolder = options.dataDir / "other levels";
    const fs::path outside = EngineTest::folder / "elsewhere" / "levels";
    const struct {
        const char* name;
        std::vector<std::pair<fs::path, fs::path>> links;
        std::string fault;
    } cases[] = {
        {"to another store's folder beside it",
         {{otherFolder, folder().filename()}},
         "which leads to " + folder().string() + ", another folder beside it"},
        {"to the folder that another store's folder leads to as well",
         {{folder(), outside}, {otherFolder, outside}},
         "which leads to " + outside.string() + ", as " + folder().filename().string() +
             " does too"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        emptyFolder(options.dataDir);
        // A rename cannot move a folder onto one that holds files, so the folder of an earlier
        // case has to go first.
        fs::remove_all(outside);
        for (const auto& [file, bytes] : sound) {
            engine::files::writeAtomically(file, bytes);
        }
        for (const auto& [link, target] : each.links) {
            // True only for the first store's folder in the second case: the real folder moves out
            // and a link takes its name. The other store has no folder by then and just gets a
            // link.
            if (target == outside && fs::exists(link)) {
                fs::create_directories(outside.parent_path());
                fs::rename(link, outside);
            }
            fs::create_symlink(target, link);
        }
        // Lists links by their target and files by their bytes, so neither a replaced link nor a
        // stray record goes unseen.
        const std::map<fs::path, std::string> laid = treeOf(EngineTest::folder);
        restart();
        {
            const engine::PlainUser user;
            // Only the second of the two stores is opened, the one whose folder is really the
            // other's.
            const auto other = KXLevelProgressData::construct("other levels", {}, true, true);
            runFrames(3);
            EXPECT_TRUE(logged("KXLevelProgressData does not open " + otherFolder.string() + ", " +
                               each.fault +
                               ": what it holds is left as it is, and not written over while "
                               "the game runs"));
            // The folder behind the link holds a finished record of this level, so a true answer
            // would mean that it was read.
            EXPECT_FALSE(other->isFinished(victim));
            // An unfinished level under the same file name, which would go over the other store's
            // record if the folder were written in.
            other->setItem(victim, std::make_shared<LevelProgress>());
            DataListThread::Flush();
        }
        EXPECT_EQ(treeOf(EngineTest::folder), laid);
    }
}

}  // namespace
}  // namespace quillon
