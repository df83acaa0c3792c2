/*
 * Tests that one bad entry in the cloud folder costs a player nothing else: it is kept aside or
 * left as it lies, the other record still syncs, and nothing is written through a link or a shared
 * file. The fixture plays once and captures its data folder and cloud folder as bytes and dates.
 * Each test lays those captures out again, spoils a path, restarts the game and opens both stores.
 * The spoiling comes before restart(), and DataListThread::Flush() before files are compared,
 * since saves finish on the storage thread. Log lines, the stores' answers and the files left
 * decide the result.
 */
#include <sys/stat.h>

#include <functional>
#include <random>

#include "engine/runtime/files.hpp"
#include "platform/storage/character_progress_data.hpp"
#include "platform/storage/level_path.hpp"
#include "platform/storage/level_progress_data.hpp"
#include "platform/storage/storage_thread.hpp"
#include "support/engine_test.hpp"
#include "support/plain_user.hpp"

namespace quillon {
namespace {

namespace fs = std::filesystem;

/// A device that played and synced its level's and its hero's progress to the cloud folder. Each
/// case then damages one of the two entries there, and a device plays twice against it.
class DamagedCloudTest : public ContentTest {
protected:
    // Compared by bytes and date together, so a file rewritten with the same bytes still counts as
    // changed.
    struct File {
        std::string bytes;
        fs::file_time_type date;
        bool operator==(const File&) const = default;
    };
    using Files = std::map<fs::path, File>;

    /// Where each lies, in a data folder and in the cloud folder.
    struct Record {
        const char* name;
        fs::path local;
        // The table's folder is the store's path with its slash turned into an underscore:
        // KX/CharacterProgress becomes KX_CharacterProgress.
        fs::path cloud;
    };
    // Its file name is l_-1000000, as the first record's paths spell it.
    static constexpr LevelPath level{0, 0, 0};
    // Index 0 must stay the level and index 1 the hero. The helpers tell the two apart by address,
    // so a record is passed on by reference and not copied.
    static inline const Record records[] = {
        {"the level's progress", "KX/LevelProgress6/l_-1000000", "KX_LevelProgress6/l_-1000000"},
        {"the hero's progress", "KX/CharacterProgress/IO", "KX_CharacterProgress/IO"},
    };

    // deviceNames is indexed by these values, so the two must keep one order.
    enum class Device { Fresh, Writer, DamagedToo };

    DamagedCloudTest() {
        // Set in the constructor, so that SetUp() already finds both folders.
        options.dataDir = folder / "writer";
        options.cloudDir = folder / "the cloud";
    }

    /// The writer played an hour ago, so that what a device plays now is newer.
    void SetUp() override {
        ContentTest::SetUp();
        play(54);
        restart();
        openStores();
        DataListThread::Flush();
        // Only the captured dates are moved back, not those of the files on disk. The hour takes
        // effect when lay() writes the dates out.
        writer = filesOf(options.dataDir, std::chrono::hours(1));
        cloud = filesOf(options.cloudDir, std::chrono::hours(1));
        ASSERT_EQ(cloud.size(), 2U);
        // Compares dates as well as bytes, so the synced entry is known to carry the date of the
        // record it came from.
        ASSERT_EQ(cloud.at(records[0].cloud), writer.at(records[0].local));
    }

    void openStores() {
        // Opened anew after each restart(), as levels and heroes would otherwise still refer to
        // the stores of the run before.
        levels = KXLevelProgressData::construct("KX/LevelProgress6", {}, true, false);
        heroes = KXCharacterProgressData::construct("KX/CharacterProgress", "v1", {}, true, false);
        runFrames(3);
    }

    /// Finishes the level with so many coins, and spends them.
    void play(int coins) {
        openStores();
        CoinData taken;
        // A false bit is a coin taken, so play(54) takes 54 coins, which the hero below then
        // spends to the last.
        taken.bits.assign(coins, false);
        const auto progress = std::make_shared<LevelProgress>();
        progress->completed = true;
        progress->setCoinDatas({taken});
        levels->setItem(level, progress);
        // Works on the progress that the store holds. coinSpent is set and not added to: after
        // play(54), play(7) leaves 7.
        const auto hero = heroes->progress();
        hero->unlockItem(ItemType::weapon, 1);
        hero->coinSpent = coins;
        heroes->setProgress(hero);
        // Waits for the saves to be on disk, so that a caller can restart or compare files right
        // away.
        DataListThread::Flush();
    }

    /// Puts the files of a folder where another was, with their dates.
    static void lay(const fs::path& root, const Files& files) {
        // Whatever an earlier trial left goes first, links and copies kept aside included.
        emptyFolder(root);
        for (const auto& [name, file] : files) {
            engine::files::writeAtomically(root / name, file.bytes);
            // Set after the write, which would otherwise leave the present time as the file's
            // date.
            fs::last_write_time(root / name, file.date);
        }
    }

    // Maps each regular file under the root by its relative path, dated back by the given age.
    // Links and pipes are passed over and linked folders are not entered, so a comparison shows
    // what lies there and not what a link leads to.
    static Files filesOf(const fs::path& root, fs::file_time_type::duration age = {}) {
        Files files;
        for (const fs::path& file : fs::recursive_directory_iterator(root)) {
            // symlink_status() looks at the link itself; status() would count a link to a file as
            // that file.
            if (fs::is_regular_file(fs::symlink_status(file))) {
                // A file that cannot be read stays in the map under a placeholder, so it is not
                // mistaken for an absent one.
                files[fs::relative(file, root)] = {engine::files::read(file).value_or("(unread)"),
                                                   fs::last_write_time(file) - age};
            }
        }
        return files;
    }

    /// A data folder for the device, and the cloud folder as the writer left it. The device's
    /// own damaged record is cut short.
    void prepare(Device device, const Record& damaged) {
        lay(options.cloudDir, cloud);
        // The damaged record matters to DamagedToo alone; for the two other devices any record
        // will do.
        lay(options.dataDir, device == Device::Fresh ? Files{} : writer);
        if (device == Device::DamagedToo) {
            // The cut record is dated now, about an hour after the cloud's entry, so by date alone
            // it would win over it.
            engine::files::writeAtomically(options.dataDir / damaged.local, cutShort(damaged));
        }
    }

    std::string cutShort(const Record& record) const {
        // Nine bytes hold the four of the length, a type byte and the start of the first key, so
        // the length promises more than is there.
        return writer.at(record.local).bytes.substr(0, 9);
    }

    static bool aside(const fs::path& file, const char* suffix = ".damaged") {
        // IO is kept aside as .IO.damaged in the same folder. A further copy of the same name
        // would carry a number, as in .IO.damaged-2.
        return fs::exists(file.parent_path() / ("." + file.filename().string() + suffix));
    }

    static std::string asideBytes(const fs::path& file) {
        // With no copy there, the placeholder makes the comparison fail with a readable text.
        return engine::files::read(file.parent_path() /
                                   ("." + file.filename().string() + ".damaged"))
            .value_or("(none)");
    }

    /// Whether the store read the writer's record, rather than none.
    bool holdsTheWritersRecord(const Record& record) const {
        // The level is told by being finished, the hero by the 54 coins. play(7) replaces those
        // and finishes the level itself, so this has to be asked before a test plays again.
        return &record == &records[0] ? levels->isFinished(level)
                                      : heroes->progress()->coinSpent == 54;
    }

    static constexpr Device devices[] = {Device::Fresh, Device::Writer, Device::DamagedToo};
    static constexpr const char* deviceNames[] = {"a new device", "the device that wrote it",
                                                  "a device whose own record is damaged too"};

    /// Tries each record on each kind of device, in a cloud folder and a data folder of its own.
    void onEveryDevice(std::string_view damage,
                       const std::function<void(const Record& record, const Record& other,
                                                Device device)>& trial) {
        // Two records on three devices make six trials for each kind of damage.
        for (const Record& record : records) {
            const Record& other = &record == &records[0] ? records[1] : records[0];
            for (const Device device : devices) {
                SCOPED_TRACE(fmt::format("{}: {}, on {}", record.name, damage,
                                         deviceNames[static_cast<int>(device)]));
                // Both folders get the same number, as only the second format advances it: "cloud
                // 0" goes with "device 0". The count runs on through the whole test, so no folder
                // or log line of an earlier trial can pass for this one's.
                options.cloudDir = folder / fmt::format("cloud {}", trials);
                options.dataDir = folder / fmt::format("device {}", trials++);
                trial(record, other, device);
            }
        }
    }

    /// The cloud's entry of the level after the one that the records hold, which no device saved.
    fs::path nextEntry() const {
        // Uses the cloud folder set at the time of the call, so a path taken earlier does not
        // follow a later change of options.
        return options.cloudDir / "KX_LevelProgress6" / KXLevelProgressData::toString(next);
    }

    static constexpr LevelPath next{0, 0, 1};
    Ref<KXLevelProgressData> levels;
    Ref<KXCharacterProgressData> heroes;
    // These two are the captures from SetUp(), which the tests read but do not change.
    Files writer;
    Files cloud;
    int trials = 0;
};

std::string randomBytes(std::size_t count) {
    // The seed is fixed and the standard lays down the sequence of mt19937, so a failure comes
    // back with the same bytes.
    std::mt19937 random(38);
    std::string bytes(count, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random());
    }
    return bytes;
}

TEST_F(DamagedCloudTest, ARefusedEntryIsKeptAsideOnEveryDeviceAndTheRestMerges) {
    const struct {
        const char* name;
        // Byte 4 is the type of the first element and its key begins at byte 5, so byte 6 lies
        // within the key. The appended junk is built with its count of 6 because the literal
        // begins with a zero byte, at which it would otherwise end.
        std::string (*damage)(std::string bytes);
    } damages[] = {
        {"a key byte", [](std::string bytes) { return bytes.replace(6, 1, "Z"); }},
        {"a flipped byte", [](std::string bytes) { return (bytes[4] ^= 0x40), bytes; }},
        {"cut short", [](std::string bytes) { return bytes.substr(0, bytes.size() / 2); }},
        {"bytes appended", [](std::string bytes) { return bytes + std::string("\0\x07junk", 6); }},
        {"random bytes", [](std::string) { return randomBytes(64); }},
    };
    for (const auto& damage : damages) {
        onEveryDevice(damage.name, [&](const Record& record, const Record& other, Device device) {
            // Made from the captured entry, so each trial damages sound bytes and not what the
            // last trial left.
            const std::string damaged = damage.damage(cloud.at(record.cloud).bytes);
            prepare(device, record);
            const fs::path entry = options.cloudDir / record.cloud;
            // Comes after prepare(), which would lay the sound entry over it.
            engine::files::writeAtomically(entry, damaged);

            restart();
            openStores();
            EXPECT_TRUE(logged("reading from cloud: " + record.cloud.filename().string()));
            EXPECT_TRUE(logged("cloud folder: " + entry.string() + " is kept aside as ." +
                               entry.filename().string() + ".damaged"));
            // Only Writer still has a sound record of its own. Fresh has none and DamagedToo's is
            // cut short, so without the cloud's entry both are left with nothing.
            EXPECT_EQ(holdsTheWritersRecord(record), device == Device::Writer);
            EXPECT_TRUE(holdsTheWritersRecord(other));
            // Playing again gives the sync a sound record to put in the refused entry's place, and
            // the restart syncs once more.
            play(7);
            restart();
            openStores();
            DataListThread::Flush();

            EXPECT_EQ(asideBytes(entry), damaged);
            // Several syncs have run by now. A second copy would mean that the entry was refused
            // again after it had been replaced.
            EXPECT_FALSE(aside(entry, ".damaged-2"));
            const Files left = filesOf(options.dataDir);
            for (const Record& each : records) {
                // A failed read gives nullopt, which equals no string, so an absent entry fails
                // here too.
                EXPECT_EQ(engine::files::read(options.cloudDir / each.cloud),
                          left.at(each.local).bytes);
            }
            if (device == Device::DamagedToo) {
                // The device's own cut record is kept aside as well, beside where it lay in the
                // data folder.
                EXPECT_EQ(asideBytes(options.dataDir / record.local), cutShort(record));
            }
        });
    }
}

TEST_F(DamagedCloudTest, AnEntryThatCannotBeOpenedIsLeftAsItIsOnEveryDevice) {
    const struct {
        const char* name;
        void (*lock)(const fs::path& entry);
        const char* reason;
    } locks[] = {
        {"of mode 000", [](const fs::path& entry) { fs::permissions(entry, fs::perms::none); },
         "Permission denied"},
        {"a pipe",
         [](const fs::path& entry) {
             // mkfifo() fails on a name that is taken, hence the removal. A plain open of a pipe
             // for reading waits for a writer, so a game that tried it would hang here.
             fs::remove(entry);
             ASSERT_EQ(::mkfifo(entry.c_str(), 0600), 0);
         },
         "Operation not supported"},
        {"a link to nothing",
         [](const fs::path& entry) {
             fs::remove(entry);
             fs::create_symlink("moved away", entry);
         },
         "it links to what is not there"},
        {"a folder",
         [](const fs::path& entry) {
             fs::remove(entry);
             // With something in it, the folder can neither be removed as an empty one nor be
             // replaced by a rename.
             fs::create_directories(entry / "inside");
         },
         "Is a directory"},
    };
    for (const auto& lock : locks) {
        onEveryDevice(lock.name, [&](const Record& record, const Record& other, Device device) {
            prepare(device, record);
            const fs::path entry = options.cloudDir / record.cloud;
            lock.lock(entry);
            // Describes a link itself and not its target, for the comparison after both runs.
            const fs::file_status locked = fs::symlink_status(entry);
            const std::string unread = "cloud folder: " + entry.string() + " cannot be read (" +
                                       lock.reason + "): it is left as it is";
            const std::string withheld =
                "cloud folder: a change to " + entry.string() + " is not made";
            {
                // A superuser can read a file of mode 000 all the same, so the runs need an
                // ordinary user's rights.
                const engine::PlainUser user;
                restart();
                openStores();
                EXPECT_TRUE(logged(unread));
                EXPECT_EQ(holdsTheWritersRecord(record), device == Device::Writer);
                EXPECT_TRUE(holdsTheWritersRecord(other));
                // Each sync meets it again, and the first of each run names it.
                play(7);
                // The trial's number is in the entry's path, so the count starts from zero in each
                // trial: 1 through the first run, 2 after the second.
                EXPECT_EQ(countLogged(unread), 1);
                restart();
                openStores();
                DataListThread::Flush();
            }
            EXPECT_EQ(countLogged(unread), 2);
            EXPECT_TRUE(logged(withheld + ": it was neither read nor kept aside"));
            // At most one line for each run, however many saves were withheld in it.
            EXPECT_LE(countLogged(withheld), 2);
            EXPECT_EQ(fs::symlink_status(entry).type(), locked.type());
            EXPECT_EQ(fs::symlink_status(entry).permissions(), locked.permissions());
            EXPECT_FALSE(aside(entry));
            // fs::permissions() follows a link and would throw on one that leads nowhere.
            if (!fs::is_symlink(entry)) {
                fs::permissions(entry, fs::perms::owner_read, fs::perm_options::add);
            }
            // Only the entry of mode 000 is a regular file here, and with the read permission back
            // its bytes can be compared.
            if (fs::is_regular_file(entry)) {
                EXPECT_EQ(engine::files::read(entry), cloud.at(record.cloud).bytes);
            }
            const Files left = filesOf(options.dataDir);
            EXPECT_EQ(engine::files::read(options.cloudDir / other.cloud),
                      left.at(other.local).bytes);
            // What this device played stays on it, for a later run to upload.
            EXPECT_TRUE(left.contains(record.local));
        });
    }
}

TEST_F(DamagedCloudTest, AnEntryOrTableThatLeadsIntoTheSaveFolderWritesNothingThere) {
    // The level's entry leads to the device's own hero record; the hero's table folder to the
    // device's level folder. A save through either would land on a record of another name.
    const struct {
        const char* name;
        fs::path link;
        fs::path target;
    } links[] = {
        {"an entry", records[0].cloud, records[1].local},
        {"a table folder", records[1].cloud.parent_path(), records[0].local.parent_path()},
    };
    for (const auto& each : links) {
        SCOPED_TRACE(each.name);
        prepare(Device::Writer, records[0]);
        const fs::path link = options.cloudDir / each.link;
        // One of the links takes the place of a whole folder, which remove() would refuse as long
        // as an entry is in it.
        fs::remove_all(link);
        fs::create_symlink(options.dataDir / each.target, link);
        const Files before = filesOf(options.dataDir);
        restart();
        play(7);
        restart();
        openStores();
        DataListThread::Flush();

        EXPECT_TRUE(logged("cloud folder: " + link.string()));
        EXPECT_TRUE(logged(", out of the cloud folder: it is left as it is"));
        EXPECT_TRUE(fs::is_symlink(link));
        // Only what the device played changed its records, and no file came among them.
        const Files after = filesOf(options.dataDir);
        // play(7) replaces both records under their own names, so a greater count would mean a
        // stray file or a copy kept aside.
        EXPECT_EQ(after.size(), before.size());
        // Had a save gone through the link, one record would hold the other's bytes, and these
        // three answers could not all be right.
        EXPECT_TRUE(levels->isFinished(level));
        EXPECT_EQ(heroes->progress()->coinSpent, 7);
        EXPECT_TRUE(heroes->progress()->isItemUnlocked(ItemType::weapon, 1));
    }
}

TEST_F(DamagedCloudTest, AnEntryThatLeadsToAnotherOfItsTableIsNeitherReadNorWrittenThrough) {
    // The next level's entry is another's file, as the writer left it.
    const fs::path entry = nextEntry();
    const fs::path levelEntry = options.cloudDir / records[0].cloud;
    const fs::path heroEntry = options.cloudDir / records[1].cloud;
    const fs::path spare = options.cloudDir / "spare" / "l_-1000000";
    const struct {
        const char* name;
        // Runs after prepare(), which empties the cloud folder and so clears the link and the
        // spare copy of the case before.
        std::function<void()> make;
        std::string fault;
    } cases[] = {
        {"a link to another entry of its table",
         [&] { fs::create_symlink(levelEntry.filename(), entry); },
         "leads to " + levelEntry.string() + ", another file of its own folder"},
        {"a link to another table's entry",
         [&] { fs::create_symlink("../KX_CharacterProgress/IO", entry); },
         "leads to " + heroEntry.string() + ", another file that the game keeps"},
        {"a link to a copy elsewhere in the cloud folder",
         [&] {
             engine::files::writeAtomically(spare, cloud.at(records[0].cloud).bytes);
             fs::create_symlink(spare, entry);
         },
         "leads to " + spare.string() + ", another file that the game keeps"},
    };
    for (const auto& each : cases) {
        for (const Device device : {Device::Fresh, Device::Writer}) {
            SCOPED_TRACE(
                fmt::format("{}, on {}", each.name, deviceNames[static_cast<int>(device)]));
            prepare(device, records[0]);
            each.make();
            // filesOf() passes over the link itself, so this holds the files that it can lead to.
            // A write through it would show in their bytes or dates.
            const Files kept = filesOf(options.cloudDir);
            restart();
            openStores();
            EXPECT_TRUE(logged("cloud folder: " + entry.string() + " " + each.fault +
                               ": it is left as it is"));
            EXPECT_TRUE(levels->isFinished(level));
            // The links lead to a finished level or to the hero's record, so a finished next level
            // could only have been read through one.
            EXPECT_FALSE(levels->isFinished(next));

            const auto progress = std::make_shared<LevelProgress>();
            progress->opened = true;
            // A change to the linked entry's own level gives the next run something to upload
            // there.
            levels->setItem(next, progress);
            restart();
            openStores();
            DataListThread::Flush();
            EXPECT_TRUE(fs::is_symlink(entry));
            EXPECT_EQ(filesOf(options.cloudDir), kept);
            EXPECT_TRUE(levels->isFinished(level));
            EXPECT_EQ(heroes->progress()->coinSpent, 54);
        }
    }
}

TEST_F(DamagedCloudTest, AnEntryThatIsASecondNameOfAnotherFileOfTheGamesIsLeftUnderEachName) {
    const fs::path entry = nextEntry();
    const fs::path levelEntry = options.cloudDir / records[0].cloud;
    const fs::path record = options.dataDir / records[0].local;
    const std::string store = "KXLevelProgressData does not read ";
    const std::string left = ": it is left as it is, and not written over while the game runs";
    const struct {
        const char* name;
        Device device;
        fs::path other;
        /// Each line that names one of the two names.
        std::vector<std::string> lines;
    } cases[] = {
        {"the level's entry",
         Device::Fresh,
         levelEntry,
         {"cloud folder: " + entry.string() + " is the file of " + levelEntry.filename().string() +
              " too, under a second name" + left,
          "cloud folder: " + levelEntry.string() + " is the file of " + entry.filename().string() +
              " too, under a second name" + left}},
        {"the device's record of another level",
         Device::Writer,
         record,
         {"cloud folder: " + entry.string() + " is the file of " + record.string() +
              " too, under a second name" + left,
          store + record.string() + ", which is the file of " + entry.string() +
              " too, under a second name" + left}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        prepare(each.device, records[0]);
        // A hard link has no target as a symbolic one has: both names stand for the file equally,
        // so neither can be taken for the rightful one.
        fs::create_hard_link(each.other, entry);
        const Files kept = filesOf(options.cloudDir);
        // Nullopt on the fresh device, which has no such file; it is compared for Writer alone.
        const std::optional<std::string> recordBytes = engine::files::read(record);
        for (int run = 1; run <= 2; ++run) {
            restart();
            openStores();
            for (const std::string& line : each.lines) {
                // Each pass opens the stores twice and this check follows the first time, so it
                // finds 1 line in the first pass and 3 in the second.
                EXPECT_EQ(countLogged(line), 2 * run - 1) << line;
            }
            // The cloud's own entry of the level stands in for the device's record, if it is read.
            EXPECT_EQ(levels->isFinished(level), each.other != levelEntry);
            EXPECT_FALSE(levels->isFinished(next));
            // Unfinished, so that a save which got through would change the second pass's answer
            // about this level.
            levels->setItem(level, std::make_shared<LevelProgress>());
            levels->setItem(next, std::make_shared<LevelProgress>());
            DataListThread::Flush();
            restart();
            openStores();
            DataListThread::Flush();
            // An atomic write puts a new file under its name, so a save to either name would have
            // parted the two.
            EXPECT_TRUE(fs::equivalent(entry, each.other));
            EXPECT_EQ(filesOf(options.cloudDir), kept);
            if (each.device == Device::Writer) {
                EXPECT_EQ(engine::files::read(record), recordBytes);
            }
        }
    }

    // The device's record of the level and the cloud's entry of it are one record in two places,
    // as a tool that gives files of the same bytes one file makes of them.
    prepare(Device::Writer, records[0]);
    fs::remove(levelEntry);
    fs::create_hard_link(record, levelEntry);
    // The cases above have logged the same words, so the count must stay where it is now.
    const int secondNames = countLogged("under a second name");
    restart();
    openStores();
    EXPECT_EQ(countLogged("under a second name"), secondNames);
    EXPECT_TRUE(levels->isFinished(level));
}

TEST_F(DamagedCloudTest, ARecordThatLeadsIntoTheCloudFolderIsNeitherReadNorWrittenThrough) {
    // The device's level record leads to the cloud's entry of it, which the sync alone writes.
    const fs::path record = options.dataDir / records[0].local;
    const fs::path entry = options.cloudDir / records[0].cloud;
    prepare(Device::Writer, records[0]);
    fs::remove(record);
    fs::create_symlink(entry, record);
    restart();
    openStores();
    EXPECT_TRUE(logged("KXLevelProgressData does not read " + record.string() +
                       ", which leads to " + entry.string() +
                       ", another file that the game keeps: it is left as it is"));
    // The cloud's entry stands in for it, and is not written over by the device's saves.
    EXPECT_TRUE(levels->isFinished(level));
    // Differs from the finished level in the cloud's entry, so a save through the link would show
    // in its bytes.
    levels->setItem(level, std::make_shared<LevelProgress>());
    DataListThread::Flush();
    EXPECT_TRUE(logged("a change to l_-1000000 of KXLevelProgressData is not saved"));
    EXPECT_TRUE(fs::is_symlink(record));
    // Compared with the capture from SetUp(), dates included, so even a rewrite with equal bytes
    // would fail.
    EXPECT_EQ(filesOf(options.cloudDir), cloud);
}

TEST_F(DamagedCloudTest, AFolderThatLeadsToAnotherTablesIsNeitherReadNorWrittenIn) {
    // The hero's folder is the level's table, whose entries the hero's store would refuse as
    // damaged and keep aside, and write its own record among.
    const fs::path levelTable = options.cloudDir / "KX_LevelProgress6";
    const struct {
        const char* name;
        fs::path link;
        fs::path target;
        std::string line;
    } cases[] = {
        {"the hero's table, to the level's beside it", options.cloudDir / "KX_CharacterProgress",
         levelTable.filename(),
         "cloud folder: " + (options.cloudDir / "KX_CharacterProgress").string() + " leads to " +
             levelTable.string() + ", another folder beside it: it is left as it is"},
        {"the hero's store's folder, to the level's table",
         options.dataDir / "KX/CharacterProgress", levelTable,
         "KXCharacterProgressData does not open " +
             (options.dataDir / "KX/CharacterProgress").string() + ", which leads to " +
             levelTable.string() + ", another folder that the game keeps: what it holds is left"},
    };
    for (const auto& each : cases) {
        for (const Device device : {Device::Fresh, Device::Writer}) {
            SCOPED_TRACE(
                fmt::format("{}, on {}", each.name, deviceNames[static_cast<int>(device)]));
            prepare(device, records[0]);
            fs::remove_all(each.link);
            // A fresh device's data folder is empty, so the folder KX has to be made before the
            // link can be put in it.
            fs::create_directories(each.link.parent_path());
            fs::create_symlink(each.target, each.link);
            // The walk does not enter a linked folder, so the level's entries are listed once,
            // where they really lie.
            const Files kept = filesOf(options.cloudDir);
            // Both devices of a case log the same line, and each logs it again at its second
            // start, so only the growth from here counts.
            const int namedBefore = countLogged(each.line);
            restart();
            openStores();
            EXPECT_EQ(countLogged(each.line), namedBefore + 1);
            EXPECT_TRUE(levels->isFinished(level));

            const auto hero = heroes->progress();
            // Gives the hero's store something to save, which would land among the level's entries
            // if the linked folder were used.
            hero->coinSpent = 3;
            heroes->setProgress(hero);
            restart();
            openStores();
            DataListThread::Flush();
            EXPECT_TRUE(fs::is_symlink(each.link));
            EXPECT_EQ(filesOf(options.cloudDir), kept);
            EXPECT_TRUE(levels->isFinished(level));
        }
    }
}

}  // namespace
}  // namespace quillon
