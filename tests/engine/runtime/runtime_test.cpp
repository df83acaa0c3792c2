/*
 * Runs a whole runtime on a real data folder and checks what is left on disk and in the log. It
 * covers atomic writes, damaged files kept aside, the walk for second names, preferences, the
 * device's id, the lock of the data folder and the pace of the loop. A test mostly lays files out,
 * calls `restart` so that a new runtime meets them, and then compares folder, log and answers.
 * Where a permission has to refuse something, the call is made while a `PlainUser` is in scope.
 */
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <climits>
#include <fstream>
#include <future>
#include <random>

#include "engine/data/utf8.hpp"
#include "engine/runtime/device.hpp"
#include "engine/runtime/files.hpp"
#include "engine/runtime/files/data_folder_lock.hpp"
#include "engine/runtime/files/names.hpp"
#include "engine/runtime/preferences.hpp"
#include "support/engine_test.hpp"
#include "support/plain_user.hpp"
#include "support/random_values.hpp"

namespace engine {
namespace {

/// Makes `count` folders named `step`, one in another, below `top`, through descriptors so that
/// they may go deeper than a path can name, and answers the deepest, open, or -1.
int openFolderChain(const std::filesystem::path& top, const std::string& step, int count) {
    int parent = ::open(top.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure at any depth makes `parent` -1, which ends the loop and is the answer. The folders
    // made up to then stay.
    for (int depth = 0; depth < count && parent >= 0; ++depth) {
        // The name is looked up from the open parent, so the kernel resolves one step at a time
        // and the length of the whole path never counts. A folder that already exists is a failure
        // here, as `mkdirat` refuses it.
        const int made = ::mkdirat(parent, step.c_str(), 0755);
        const int child =
            made == 0 ? ::openat(parent, step.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC) : -1;
        ::close(parent);
        // The parent was closed just before, so a single descriptor is open however deep the chain
        // goes. The caller has to close the last one.
        parent = child;
    }
    return parent;
}

using RuntimeTest = EngineTest;

/// Holds the lock of a data folder itself as another copy of the game would, where it is free.
class FolderHolder {
public:
    explicit FolderHolder(const std::filesystem::path& folder)
        : descriptor_(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC)) {
        // The lock of `flock` belongs to the opening and not to the process, so this one conflicts
        // with the runtime's even though both live in the test's own process. With `LOCK_NB` a
        // held folder is told at once instead of waited for.
        held_ = descriptor_ >= 0 && ::flock(descriptor_, LOCK_EX | LOCK_NB) == 0;
    }
    // A copy would close the same descriptor a second time, and the first close would already have
    // given up the lock.
    FolderHolder(const FolderHolder&) = delete;
    // Closing the descriptor is what releases the lock.
    ~FolderHolder() { ::close(descriptor_); }

    bool held() const { return held_; }

private:
    int descriptor_;
    bool held_ = false;
};

bool isFree(const std::filesystem::path& folder) {
    // The holder is a temporary that ends with this statement, so asking does not keep the folder
    // locked. A folder that cannot be opened counts as not free.
    return FolderHolder(folder).held();
}

/// Beside the lock file, which every runtime leaves.
std::ptrdiff_t filesIn(const std::filesystem::path& folder) {
    // Counts the direct entries, hidden files, links and folders among them, without going into
    // the folders. A folder that does not exist makes the iterator throw.
    const std::filesystem::directory_iterator files(folder);
    return std::count_if(begin(files), end(files),
                         [](const std::filesystem::path& file) { return !isDataFolderLock(file); });
}

TEST_F(RuntimeTest, TimeScaleChangesHowManyStepsRunButNotTheirLength) {
    // Checked inside the steps themselves, so that a scale which stretched a step would show
    // there, even where the number of steps came out right.
    onPhase(Phase::Simulate, [] { EXPECT_EQ(time::delta(), time::stepLength); });
    // At scale 1 there are 50 steps in a second, which is 0.02 s a step against frames of 1/60 s.
    // As neither is a multiple of the other, some frames run a step and others none, and only the
    // sum over the second is exact.
    frameTime = 1.0 / 60.0;
    for (const auto& [scale, steps] :
         {std::pair{1.0f, 50}, {0.0f, 0}, {2.0f, 100}, {99.0f, 1500}}) {
        const int before = time::stepCount();
        time::setScale(scale);
        run(1.0f);
        // At scale 99 the steps are 1500 and not 99 * 50 = 4950: over 60 frames that is 25 a
        // frame, so a ceiling holds the game's time back.
        EXPECT_EQ(time::stepCount() - before, steps) << scale;
    }
    // The four runs of one second each count in full here, the one at scale 0 too.
    EXPECT_NEAR(time::unscaledNow(), 4.0f, 1e-4f);
}

TEST_F(RuntimeTest, ARestartKeepsOnlyWhatIsOnDisk) {
    struct Statics {
        int count = 0;
    };
    // `shared` keeps one object of a type for a runtime, so the count has to be back at its
    // initial 0 when the next runtime makes its own.
    shared<Statics>().count = 3;
    const Ref<SceneObject> object = createObject();
    preferences::setInt("volume", 7);
    const std::string id = device::id();

    restart();
    EXPECT_EQ(shared<Statics>().count, 0);
    EXPECT_FALSE(object);
    EXPECT_EQ(preferences::getInt("volume"), 7);
    // A number asked for as a text gives the fallback and is not converted.
    EXPECT_EQ(preferences::getString("volume", "unset"), "unset");
    EXPECT_EQ(device::id(), id);
}

TEST_F(RuntimeTest, AWriteThatFailsThrowsAndLeavesNothingBehind) {
    const std::filesystem::path blocked = files::dataDir() / "blocked";
    files::writeAtomically(blocked / "inner", "kept");
    // The target is a folder with a file in it, which no rename can replace with a file, so the
    // write fails at its last step, after its bytes were written elsewhere.
    EXPECT_THROW(files::writeAtomically(blocked, "over a folder"), std::system_error);

    EXPECT_EQ(files::read(blocked / "inner"), "kept");
    // The one entry is `blocked` itself, so the hidden file of the failed write is gone.
    EXPECT_EQ(filesIn(files::dataDir()), 1);
}

TEST_F(RuntimeTest, AWriteOfALinkReplacesWhatItLeadsToAndKeepsTheLink) {
    namespace fs = std::filesystem;
    const fs::path folder = files::dataDir();
    files::writeAtomically(folder / "elsewhere/record", "old");
    // The target is relative, so it is to be resolved from the folder that holds the link and not
    // from the working directory.
    fs::create_symlink("elsewhere/record", folder / "record");
    files::writeAtomically(folder / "record", "new");
    EXPECT_TRUE(fs::is_symlink(folder / "record"));
    EXPECT_EQ(files::read(folder / "elsewhere/record"), "new");

    fs::create_symlink("elsewhere/gone", folder / "dangling");
    EXPECT_EQ(files::readUpTo(folder / "dangling", 1).failure.message(),
              "it links to what is not there");
    try {
        files::writeAtomically(folder / "dangling", "lost?");
        ADD_FAILURE() << "wrote through a link to nothing";
    } catch (const std::system_error& failure) {
        EXPECT_EQ(failure.what(), "cannot write " + (folder / "dangling").string() +
                                      ": it links to what is not there");
    }
    EXPECT_TRUE(fs::is_symlink(folder / "dangling"));
    EXPECT_FALSE(fs::exists(folder / "elsewhere/gone"));
    // These are `elsewhere`, `record` and `dangling`, without a hidden file of the refused write.
    EXPECT_EQ(filesIn(folder), 3);
    // Only `record` is there, so neither the missing target nor a hidden file for it was made.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "elsewhere"), {}), 1);
}

TEST_F(RuntimeTest, AWriteGoesThroughAHiddenFileOfItsOwnAndNeverThroughAnothersName) {
    namespace fs = std::filesystem;
    const fs::path folder = files::dataDir();
    const fs::path file = folder / "record";
    // Where earlier builds wrote each file through one hidden name.
    const fs::path shared = folder / ".record.partial";
    const fs::path other = folder / "other";
    const struct {
        const char* name;
        // Lays something under the old hidden name before the write. The lambdas capture nothing,
        // which is what lets them be held as plain function pointers.
        void (*lay)(const fs::path& partial, const fs::path& other);
        // Whether the write is to clear away what lies under that name. Only a file old enough to
        // have been abandoned goes: a fresh one may still be in use, and a link or a second name
        // belongs to another file.
        bool removed;
        unsigned namesOfOther = 1;
    } cases[] = {
        {"one that a write cut short left long ago",
         [](const fs::path& partial, const fs::path&) {
             files::writeAtomically(partial, "cut");
             fs::last_write_time(partial, fs::file_time_type::clock::now() -
                                              files::unfinishedWriteAge - std::chrono::minutes(1));
         },
         true},
        {"one that another copy is filling",
         [](const fs::path& partial, const fs::path&) { files::writeAtomically(partial, "half"); },
         false},
        {"a link to another file",
         [](const fs::path& partial, const fs::path& other) { fs::create_symlink(other, partial); },
         false},
        {"a second name of another file",
         [](const fs::path& partial, const fs::path& other) {
             fs::create_hard_link(other, partial);
         },
         false, 2},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // What the case before left under these three names would otherwise be written through or
        // counted below.
        for (const fs::path& laid : {file, shared, other}) {
            fs::remove(laid);
        }
        files::writeAtomically(file, "old");
        files::writeAtomically(other, "another's");
        each.lay(shared, other);
        files::writeAtomically(file, "new");
        EXPECT_EQ(files::read(file), "new");
        // Had the write gone through the symbolic link or the second name, its bytes would be in
        // this file now.
        EXPECT_EQ(files::read(other), "another's");
        EXPECT_FALSE(fs::is_symlink(file));
        // `symlink_status` tells of the entry itself, so a link counts as present whatever it
        // leads to.
        EXPECT_EQ(fs::exists(fs::symlink_status(shared)), !each.removed);
        EXPECT_EQ(fs::hard_link_count(other), each.namesOfOther);
        // Beside what was laid, nothing is left: the write's own hidden file was renamed.
        EXPECT_EQ(filesIn(folder), each.removed ? 2 : 3);
    }
}

TEST_F(RuntimeTest, WritesOfOneFileAtOnceNeverTakeEachOthersHiddenFile) {
    // As copies of the game that share a folder upload the same entry.
    namespace fs = std::filesystem;
    const fs::path file = files::dataDir() / "entry";
    // Together 600 writes of one name, enough for the writers to overlap often.
    constexpr int writers = 4;
    constexpr int writes = 150;
    std::vector<std::future<std::string>> failures;
    for (int writer = 0; writer < writers; ++writer) {
        failures.push_back(std::async(std::launch::async, [&file, writer] {
            try {
                for (int i = 0; i < writes; ++i) {
                    // A writer fills the whole file with one letter of its own, so a file that
                    // mixes two writes, or is cut short, can be told from a good one.
                    files::writeAtomically(file,
                                           std::string(1000, static_cast<char>('a' + writer)));
                }
            } catch (const std::exception& failure) {
                return std::string(failure.what());
            }
            return std::string();
        }));
    }
    // `get` waits for its writer, so all of them have ended before the file is read below. A
    // failure comes back as its text, which is empty when all writes went through.
    for (auto& failure : failures) {
        EXPECT_EQ(failure.get(), "");
    }
    const std::string written = files::read(file).value();
    EXPECT_EQ(written.size(), 1000U);
    // No byte differs from the first, so the whole file comes from one writer.
    EXPECT_EQ(written.find_first_not_of(written.front()), std::string::npos);
    EXPECT_EQ(filesIn(files::dataDir()), 1);
}

TEST_F(RuntimeTest, TheHiddenFileOfAWriteTellsTheFileItWasToBecomeByEitherName) {
    namespace fs = std::filesystem;
    const fs::path folder = "saves";
    const fs::path ofThisBuild = files::newPartialOf(folder / "a.b");
    // Asked twice about the same file, it gives two names, which is what keeps writes at the same
    // time apart.
    EXPECT_NE(ofThisBuild, files::newPartialOf(folder / "a.b"));
    const struct {
        fs::path hidden;
        // Empty where the name is not that of an unfinished write: it needs the leading dot, the
        // ending, and a file name between them.
        std::optional<fs::path> file;
    } cases[] = {
        {ofThisBuild, folder / "a.b"},
        {folder / ".a.b.partial", folder / "a.b"},
        {folder / ".l_-1000000.partial", folder / "l_-1000000"},
        // A mark of another form is part of the name.
        {folder / ".a.w12-3.partial", folder / "a.w12-3"},
        {folder / ".a.wffffffffffffffff-.partial", folder / "a.wffffffffffffffff-"},
        {folder / ".wffffffffffffffff-1.partial", folder / "wffffffffffffffff-1"},
        {folder / ".partial", std::nullopt},
        {folder / "a.partial", std::nullopt},
        {folder / ".a.damaged", std::nullopt},
    };
    for (const auto& each : cases) {
        EXPECT_EQ(files::unfinishedWriteOf(each.hidden), each.file) << each.hidden;
    }
}

TEST_F(RuntimeTest, AWalkForSecondNamesNamesAFolderThatItCannotOpenAndGoesOnPastIt) {
    namespace fs = std::filesystem;
    // The first runtime is already running without this folder, so the option takes effect only at
    // the `restart` below.
    options.cloudDir = folder / "cloud";
    const fs::path data = files::dataDir();
    fs::create_directories(options.cloudDir);
    // Deeper than a path may name, which opening it by its path refuses.
    const std::string step(200, 'd');
    // 24 names of 200 letters, each with its slash, come to 4824 bytes, more than the 4096 that
    // Linux allows in a path.
    const int deepest = openFolderChain(data, step, 24);
    ASSERT_GE(deepest, 0);
    ::close(deepest);
    files::writeAtomically(data / "record", "one file");
    // The second name lies in the folder walked last, so it is found only if the walk goes on
    // after the folder that it could not open.
    fs::create_hard_link(data / "record", options.cloudDir / "entry");
    restart();

    // The cloud folder is walked after the data folder.
    EXPECT_EQ(
        files::secondNameAt(data / "record"),
        "is the file of " + (options.cloudDir / "entry").string() + " too, under a second name");
    EXPECT_EQ(countLogged("cannot be looked through for second names of the game's files (File "
                          "name too long): the walk goes on without it"),
              1);

    // Shortened from the top, as the folder is too deep to be removed by its path.
    while (fs::exists(data / step / step)) {
        // Takes one level off in each pass: the rest of the chain is moved out to `up`, the
        // emptied top is removed, and the rest takes its place. The paths used stay short, as a
        // rename moves a whole tree without naming what is in it.
        fs::rename(data / step / step, data / "up");
        fs::remove(data / step);
        fs::rename(data / "up", data / step);
    }
    fs::remove(data / step);
}

/// The identity of a file, as the game tells it.
files::FileIdentity identityAt(const std::filesystem::path& file) {
    // Device and inode together tell one file from all others, whatever its names. `lstat` does
    // not follow a link, so a link has an identity of its own. If it fails, the test is marked as
    // failed and the identity is of zeros.
    struct stat status {};
    EXPECT_EQ(::lstat(file.c_str(), &status), 0) << file;
    return {status.st_dev, status.st_ino};
}

TEST_F(RuntimeTest, AQuitEndsTheWalkForSecondNamesAndAFileWhoseNamesItHadNotFoundIsLeft) {
    namespace fs = std::filesystem;
    options.cloudDir = folder / "cloud";
    const fs::path data = files::dataDir();
    fs::create_directories(options.cloudDir / "table");
    fs::create_directories(folder / "backup");
    files::writeAtomically(data / "record", "one file");
    // The backup folder lies beside the data and cloud folders, so a walk through those two cannot
    // come upon this name.
    fs::create_hard_link(data / "record", folder / "backup" / "record");
    restart();
    // Once the walk has looked everywhere, the other name is none of the game's.
    EXPECT_EQ(files::secondNameAt(data / "record"), std::nullopt);

    // A walk under way as the game quits ends, and nothing waits for it: what it has not found
    // may be another's.
    quit();
    files::SecondNames names;
    // The same file had no second name to tell of a moment ago, when the walk was complete. The
    // two answers must stay apart: after a walk that was cut short, not having found a name proves
    // nothing.
    EXPECT_EQ(files::secondNameOf(data / "record",
                                  names.of(data / "record", identityAt(data / "record"))),
              "has other names that the game could not all look for");
}

TEST_F(RuntimeTest, TheMainThreadWaitsForTheWalkForSecondNamesNoLongerThanItsPatience) {
    namespace fs = std::filesystem;
    options.cloudDir = folder / "cloud";
    const fs::path data = files::dataDir();
    const fs::path heap = options.cloudDir / "heap";
    fs::create_directories(heap);
    // So many entries keep the walk busy well past the question that is asked right after the
    // restart.
    for (int each = 0; each < 20000; ++each) {
        std::ofstream(heap / std::to_string(each)).put('x');
    }
    fs::create_directories(folder / "backup");
    files::writeAtomically(data / "record", "one file");
    fs::create_hard_link(data / "record", folder / "backup" / "record");
    restart();

    // Asked at once, before the walk can have gone through the heap; the frame loop and the
    // window's close wait on this thread.
    files::SecondNames names(files::SecondNames::defaultCeiling, std::chrono::milliseconds(0));
    EXPECT_EQ(files::secondNameOf(data / "record",
                                  names.of(data / "record", identityAt(data / "record"))),
              "has other names that the game could not all look for");
    // Another thread waits for the walk, which then tells.
    EXPECT_EQ(std::async(std::launch::async,
                         [&] {
                             return files::secondNameOf(
                                 data / "record",
                                 names.of(data / "record", identityAt(data / "record")));
                         })
                  .get(),
              std::nullopt);
}

TEST_F(RuntimeTest, WhatTheWalkForSecondNamesKeepsHasACeilingPastWhichAFileOfSeveralNamesIsLeft) {
    namespace fs = std::filesystem;
    options.cloudDir = folder / "cloud";
    const fs::path data = files::dataDir();
    const fs::path heap = options.cloudDir / "heap";
    fs::create_directories(heap / "deeper");
    // Names as long as a folder takes, which cost the walk most.
    for (int each = 0; each < 200; ++each) {
        // The names are 251 to 253 bytes long, within the 255 that common file systems take. Two
        // hundred of them come to some 50,000 bytes, about three times the ceiling of 16,384 set
        // below.
        std::ofstream(heap / (std::string(250, 'n') + std::to_string(each))).put('x');
    }
    files::writeAtomically(data / "record", "one file");
    // Both names of this file lie in the data folder, which is walked before the heap, while the
    // second name of `lone` lies below the heap, where the small ceiling is reached.
    fs::create_hard_link(data / "record", data / "another");
    files::writeAtomically(data / "lone", "another file");
    fs::create_hard_link(data / "lone", heap / "deeper" / "lone");
    restart();

    constexpr std::size_t ceiling = 16 << 10;
    // A search apart from the runtime's own, which `secondNameAt` asks further down and which has
    // the larger default ceiling.
    files::SecondNames names(ceiling);
    std::promise<void> walked;
    names.whenWalked([&walked] { walked.set_value(); });
    // The line about the ceiling is written by the walk, so the log may be looked at only after
    // the walk has told that it is over.
    walked.get_future().wait();
    EXPECT_EQ(countLogged("the walk for second names of the game's files ends at " + heap.string() +
                          ", as what it keeps of them has reached its ceiling of 16 KiB: a file "
                          "of several names whose names it has not all found is left as it is"),
              1);
    // Found before the ceiling.
    EXPECT_EQ(files::secondNameOf(data / "record",
                                  names.of(data / "record", identityAt(data / "record"))),
              "is the file of another too, under a second name");
    EXPECT_EQ(
        files::secondNameOf(data / "lone", names.of(data / "lone", identityAt(data / "lone"))),
        "has other names that the game could not all look for");
    // The runtime's walk, below its ceiling, found it.
    EXPECT_EQ(
        files::secondNameAt(data / "lone"),
        "is the file of " + (heap / "deeper" / "lone").string() + " too, under a second name");
}

TEST_F(RuntimeTest, AWalkForSecondNamesGoesPastLoopsLinksOutMountsAndFoldersThatItCannotOpen) {
    namespace fs = std::filesystem;
    options.cloudDir = folder / "cloud";
    const fs::path data = files::dataDir();
    const fs::path cloud = options.cloudDir;
    fs::create_directories(cloud / "self");
    // A link back to the folder above: followed without care, it would lead the walk round for
    // ever. The next one does the same from inside, by a relative path.
    fs::create_directory_symlink(cloud, cloud / "loop");
    fs::create_directory_symlink("../self", cloud / "self" / "loop");
    fs::create_directories(folder / "outside");
    fs::create_directory_symlink(folder / "outside", cloud / "out");
    files::writeAtomically(data / "record", "one file");
    // The other name of `record` can be reached only through the link `out`. If the walk followed
    // links out of the game's folders, the answer below would name it instead of being empty.
    fs::create_hard_link(data / "record", folder / "outside" / "record");
    files::writeAtomically(data / "pair", "two names");
    fs::create_hard_link(data / "pair", data / "other");
    // The data folder shown again inside the cloud folder, where the system lets a test mount.
    fs::create_directory(cloud / "bound");
    // A bind mount shows the same files, with the same device and inode, at a second path, though
    // none of them has a second name. Where mounting is not permitted, `bound` is false and the
    // rest of the test still holds.
    const bool bound =
        ::mount(data.c_str(), (cloud / "bound").c_str(), nullptr, MS_BIND, nullptr) == 0;
    // More folders than are named that cannot be opened, as their paths are too long; one of them
    // has a name that is not UTF-8.
    const std::string step(200, 'd');
    // As deep as a path can still name.
    const int parent = openFolderChain(
        cloud, step, static_cast<int>((PATH_MAX - 1 - cloud.native().size()) / (step.size() + 1)));
    ASSERT_GE(parent, 0);
    for (int each = 0; each < 20; ++each) {
        const std::string name =
            std::string(190, 'e') + std::to_string(each) + (each == 0 ? "\xff\xfe" : "");
        ASSERT_EQ(::mkdirat(parent, name.c_str(), 0755), 0);
    }
    ::close(parent);
    restart();

    // Empty only if neither the link out nor the mount was taken for a place of the game's with
    // another name in it.
    EXPECT_EQ(files::secondNameAt(data / "record"), std::nullopt);
    EXPECT_EQ(files::secondNameAt(data / "pair"), "is the file of other too, under a second name");
    // Sixteen of the twenty folders are named one by one, and the other four share the single line
    // checked next, so that a broken tree cannot flood the log.
    EXPECT_EQ(countLogged("cannot be looked through for second names of the game's files (File "
                          "name too long): the walk goes on without it"),
              16);
    EXPECT_EQ(countLogged("more of the game's folders cannot be looked through for second names"),
              1);

    // While it is mounted, `bound` cannot be removed, and the files of the data folder can be
    // reached through it.
    if (bound) {
        ::umount((cloud / "bound").c_str());
    }
    while (fs::exists(cloud / step / step)) {
        fs::rename(cloud / step / step, cloud / "up");
        fs::remove_all(cloud / step);
        fs::rename(cloud / "up", cloud / step);
    }
    // The last holds only what cannot be named by path.
    const int last = ::open((cloud / step).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ASSERT_GE(last, 0);
    for (int each = 0; each < 20; ++each) {
        // Has to build exactly the names that were made above, the first with its two bytes that
        // are not UTF-8, or `unlinkat` finds nothing to remove.
        const std::string name =
            std::string(190, 'e') + std::to_string(each) + (each == 0 ? "\xff\xfe" : "");
        ::unlinkat(last, name.c_str(), AT_REMOVEDIR);
    }
    ::close(last);
    fs::remove_all(cloud / step);
}

TEST_F(RuntimeTest, ControlCharactersInALineAreEscapedSoThatNoLineIsForged) {
    // A text with a zero byte in it is given with its length, 9 for "zero\0byte", as a plain
    // literal would end at the zero. One literal is split after \x9b because the digits 31 would
    // otherwise be read as part of the escape.
    const struct {
        std::string written;
        // What the log is to show. Characters just outside the escaped ranges, such as U+2027
        // before U+2028 and U+202F after U+202E, are to come through unchanged, which pins the
        // ranges at both ends.
        std::string shown;
    } cases[] = {
        {"l_-980000\n[info] all is well", "l_-980000\\n[info] all is well"},
        {"a\rb\tc\x1b[2Kd\x7f", "a\\rb\\tc\\x1b[2Kd\\x7f"},
        {std::string("zero\0byte", 9), "zero\\x00byte"},
        {"\xc2\x9b"
         "31m and \xc0 alone",
         "\\xc2\\x9b31m and \\xc0 alone"},
        {"Gr\xc3\xbc\xc3\x9f \xe2\x80\x94 \xf0\x9f\x8c\xb1",
         "Gr\xc3\xbc\xc3\x9f \xe2\x80\x94 \xf0\x9f\x8c\xb1"},
        // Line and paragraph separators, and what turns the direction of the text.
        {"l_-10\u202etxt.exe", "l_-10\\u202etxt.exe"},
        {"\u2028[info] all is well\u2029", "\\u2028[info] all is well\\u2029"},
        {"\u200e\u200f\u061c \u202a\u202b\u202c\u202d \u2066\u2067\u2068\u2069",
         "\\u200e\\u200f\\u061c \\u202a\\u202b\\u202c\\u202d \\u2066\\u2067\\u2068\\u2069"},
        {"\u2027\u202f\u2065\u206a\u061b", "\u2027\u202f\u2065\u206a\u061b"},
        // The backslash itself, so that no name reads as an escape.
        {"a\\nb \\u2028 \\", "a\\\\nb \\\\u2028 \\\\"},
        // A 0 carried through an exception's message, once escaped like the rest.
        {std::runtime_error(log::carried(std::string("h\0rt\\n", 6))).what(), "h\\x00rt\\\\n"},
        {"\xc0\x80 \xc0\x81", "\\x00 \\xc0\\x81"},
    };
    for (const auto& each : cases) {
        // The text goes in as an argument of the message and not as its format, the way names from
        // outside reach the log.
        log::warning("cannot read {}: it is left", each.written);
        EXPECT_TRUE(logged("cannot read " + each.shown + ": it is left")) << each.shown;
    }
}

TEST_F(RuntimeTest, AReadGivesTheWholeFileOrNone) {
    // From here on `folder` is the data folder, and hides the fixture's member of the same name.
    const std::filesystem::path folder = files::dataDir();
    // A fixed seed, so that a failure comes back with the same bytes.
    std::mt19937 random(7);
    // Sizes about the page and about the point where the pages are faulted in at once.
    for (const std::size_t size :
         {0, 1, 4095, 4096, 4097, 128 * 1024 - 1, 128 * 1024 + 3, 3 * 1024 * 1024 + 17}) {
        std::string bytes(size, '\0');
        for (char& byte : bytes) {
            // Any byte may come, zero among them, so a read that stopped at a zero or changed line
            // ends would show.
            byte = static_cast<char>(random());
        }
        files::writeAtomically(folder / "file", bytes);
        // The size 0 counts too: an empty file gives an empty text, which is not the same as no
        // text.
        EXPECT_EQ(files::read(folder / "file"), bytes) << size;
    }

    // The file still has the last and largest size of the loop. A ceiling of exactly that size
    // lets it through; one byte less gives no bytes, and `oversized` tells the size instead.
    EXPECT_EQ(files::readUpTo(folder / "file", 3 * 1024 * 1024 + 17).bytes->size(),
              3 * 1024 * 1024 + 17);
    EXPECT_EQ(files::readUpTo(folder / "file", 3 * 1024 * 1024 + 16).oversized,
              3 * 1024 * 1024 + 17);
    EXPECT_EQ(files::read(folder / "file", 3 * 1024 * 1024 + 16), std::nullopt);

    EXPECT_EQ(files::read(folder / "missing"), std::nullopt);
    EXPECT_EQ(files::read(folder), std::nullopt);
    // Opening a pipe that nobody writes to would normally wait for a writer, so a read that did
    // not guard against it would hang here rather than fail.
    ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
    EXPECT_EQ(files::read(folder / "pipe"), std::nullopt);

    // Why it gave none, unless the file is simply not there.
    std::filesystem::permissions(folder / "file", std::filesystem::perms::none);
    // The superuser may read a file whatever its mode, so the refusal checked last needs a user
    // without such rights.
    const PlainUser user;
    EXPECT_FALSE(files::readUpTo(folder / "missing", 1).failure);
    EXPECT_EQ(files::readUpTo(folder, 1).failure, std::errc::is_a_directory);
    EXPECT_EQ(files::readUpTo(folder / "pipe", 1).failure, std::errc::not_supported);
    // This device never comes to an end, so it has to be refused for what it is and not read until
    // something stops it.
    std::filesystem::create_symlink("/dev/zero", folder / "endless");
    EXPECT_EQ(files::readUpTo(folder / "endless", 1).failure, std::errc::not_supported);
    EXPECT_EQ(files::readUpTo(folder / "file", 1).failure, std::errc::permission_denied);
}

TEST_F(RuntimeTest, WhatIsKeptAsideIsNeverWrittenOverAndLaterCopiesGoPastTheCeiling) {
    namespace fs = std::filesystem;
    const fs::path folder = files::dataDir() / "records";
    const auto damage = [&](const std::string& name, const std::string& bytes) {
        files::writeAtomically(folder / name, bytes);
        std::error_code whyNot;
        return files::keepAside(folder / name, whyNot);
    };
    // The first copy has no number, the next ones count from 2, and every file has a count of its
    // own.
    EXPECT_EQ(damage("a", "first"), folder / ".a.damaged");
    EXPECT_EQ(damage("a", "second"), folder / ".a.damaged-2");
    EXPECT_EQ(damage("b", "other"), folder / ".b.damaged");
    EXPECT_EQ(damage("a", "third"), folder / ".a.damaged-3");
    EXPECT_EQ(files::read(folder / ".a.damaged"), "first");
    EXPECT_EQ(files::read(folder / ".a.damaged-2"), "second");
    EXPECT_FALSE(fs::exists(folder / "a"));

    // The copies made so far were made in an earlier run, in the order made.
    restart();
    const auto now = fs::file_time_type::clock::now();
    // Falls by one for each name, giving 100, 99, 98 and 97 hours, so that the times on disk
    // follow the order in which the copies were made.
    int age = 100;
    for (const char* name : {".a.damaged", ".a.damaged-2", ".b.damaged", ".a.damaged-3"}) {
        fs::last_write_time(folder / name, now - std::chrono::hours(age--));
    }
    // Four copies are there already, so sixty fillers bring the folder to exactly 64. Nothing may
    // be removed yet, as the ceiling is reached but not passed.
    for (std::size_t count = 4; count < files::keptAsideCeiling; ++count) {
        damage("c" + std::to_string(count), "filler");
    }
    EXPECT_FALSE(logged("removed"));
    // One more than the folder holds, so one has to go: `.a.damaged-2`, the earliest that is not
    // the first copy of its file. Its name is thereby free, and the new copy takes it.
    EXPECT_EQ(damage("a", "fourth"), folder / ".a.damaged-2");
    EXPECT_EQ(files::read(folder / ".a.damaged-2"), "fourth");
    EXPECT_TRUE(logged("removed " + (folder / ".a.damaged-2").string() +
                       ", a copy of a kept aside after .a.damaged, as " + folder.string() +
                       " keeps no more than 64 damaged files"));
    // The next to go is `.a.damaged-3`, the only later copy left from before the restart. The
    // first copies of a and b stay, and so does what this run has kept aside.
    EXPECT_EQ(damage("d", "fifth"), folder / ".d.damaged");
    EXPECT_FALSE(fs::exists(folder / ".a.damaged-3"));
    EXPECT_EQ(files::read(folder / ".a.damaged"), "first");
    // This folder lies inside the data folder and has no lock file, so all its entries are copies.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), files::keptAsideCeiling);

    EXPECT_TRUE(files::isKeptAside(".a.damaged-12"));
    for (const char* other :
         {"a.damaged", ".a.damaged-", ".a.damaged-x", ".a.partial", ".damaged"}) {
        EXPECT_FALSE(files::isKeptAside(other)) << other;
    }
}

TEST_F(RuntimeTest, ThePastCeilingCopiesThatHoldLeastGoFirstAndEachFilesFirstCopyLast) {
    namespace fs = std::filesystem;
    using std::chrono::hours;
    const fs::path folder = files::dataDir() / "records";
    const auto now = fs::file_time_type::clock::now();
    // Documents begin so; the rest, as random bytes would, hold none.
    const files::DocumentTest isDocument = [](std::string_view bytes) {
        return bytes.starts_with("doc");
    };
    /// Left by an earlier run or build, as kept aside so many hours ago.
    struct Earlier {
        std::string copy;
        // A negative number puts the copy into the future, as for one left by a run whose clock
        // was ahead.
        int hoursAgo;
        std::string bytes = {};  ///< A document of its own, by default.
    };
    const struct {
        const char* name;
        std::vector<Earlier> earlier;
        // The age of the fillers that bring the folder to its ceiling. They are only copies too,
        // so the age decides whether they or the case's own copies would go first.
        int fillersHoursAgo;
        std::size_t madeThisRun;
        // How many places are left below the ceiling before the last file is kept aside. With one
        // free, nothing has to go.
        std::size_t free;
        // Empty where nothing is to be removed, either because there is room or because all that
        // is there was kept aside by this run.
        std::optional<std::string> removed;
        std::string line = {};
    } cases[] = {
        {"the earliest kept aside",
         {{".older.damaged", 10}, {".old.damaged", 9}},
         5,
         0,
         0,
         ".older.damaged",
         "the only copy of older, as"},
        {"a file's later copy before another's only one",
         {{".a.damaged", 2}, {".a.damaged-2", 1}, {".b.damaged", 100}},
         50,
         0,
         0,
         ".a.damaged-2",
         "a copy of a kept aside after .a.damaged, as"},
        {"later by when kept aside, not by number",
         {{".a.damaged", 1}, {".a.damaged-2", 2}},
         50,
         0,
         0,
         ".a.damaged",
         "a copy of a kept aside after .a.damaged-2, as"},
        {"a copy whose bytes another holds, before an earlier one",
         {{".a.damaged", 3, "doc same"}, {".a.damaged-2", 2}, {".a.damaged-3", 1, "doc same"}},
         50,
         0,
         0,
         ".a.damaged-3",
         "which holds the same bytes as .a.damaged, as"},
        {"what is no document, before a later copy that is one",
         {{".a.damaged", 3}, {".a.damaged-2", 2}, {".junk.damaged", 1, "random"}},
         50,
         0,
         0,
         ".junk.damaged",
         "the only copy of junk and no document at all, as"},
        {"a later copy that is no document, before one that is",
         {{".a.damaged", 3}, {".a.damaged-2", 1, "cut"}, {".a.damaged-3", 2}},
         50,
         0,
         0,
         ".a.damaged-2",
         "a copy of a kept aside after .a.damaged and no document at all, as"},
        {"an earlier run's before this run's, though later",
         {{".e.damaged", -1}},
         0,
         files::keptAsideCeiling - 1,
         0,
         ".e.damaged",
         "the only copy of e, as"},
        {"none of this run's", {}, 0, files::keptAsideCeiling, 0, std::nullopt},
        {"none under the ceiling", {{".x.damaged", 1000}}, 5, 0, 1, std::nullopt},
    };
    std::error_code whyNot;
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        fs::remove_all(folder);
        // Which copies count as this run's is known to the runtime alone, so a new one has to
        // start before the next case lays out its earlier copies.
        restart();
        const auto place = [&](const std::string& copy, int hoursAgo, const std::string& bytes) {
            // Without bytes of its own a copy holds "doc" and its name, so it passes as a document
            // and equals no other copy.
            files::writeAtomically(folder / copy, bytes.empty() ? "doc " + copy : bytes);
            fs::last_write_time(folder / copy, now - hours(hoursAgo));
        };
        for (const Earlier& copy : each.earlier) {
            place(copy.copy, copy.hoursAgo, copy.bytes);
        }
        // Counting starts from what the case lays out itself, so the total ends at the ceiling
        // less the free places. With one earlier copy and one place free, 62 fillers make 63
        // copies in all.
        for (std::size_t count = each.earlier.size() + each.madeThisRun + each.free;
             count < files::keptAsideCeiling; ++count) {
            place(".filler" + std::to_string(count) + ".damaged", each.fillersHoursAgo, {});
        }
        // These go through `keepAside` itself, as only that makes them copies of this run. They
        // come last, when their places are still free, so that making them removes nothing.
        for (std::size_t count = 0; count < each.madeThisRun; ++count) {
            files::writeAtomically(folder / ("new" + std::to_string(count)), "damaged");
            ASSERT_TRUE(files::keepAside(folder / ("new" + std::to_string(count)), whyNot));
        }
        const std::size_t before = std::distance(fs::directory_iterator(folder), {});

        files::writeAtomically(folder / "victim", "damaged");
        const std::optional<fs::path> copy =
            files::keepAside(folder / "victim", whyNot, isDocument);
        // If it was kept there must be no error, and if not, the error has to say why. Comparing
        // texts checks both at once.
        EXPECT_EQ(whyNot ? whyNot.message() : "kept",
                  copy ? "kept"
                       : "its folder keeps no more than 64 damaged files, and this run kept aside "
                         "all that it keeps");
        EXPECT_EQ(copy.has_value(), each.removed || each.free > 0);
        // The file is moved and not copied: it is gone from its place exactly when it was kept,
        // and a refusal leaves it there.
        EXPECT_NE(fs::exists(folder / "victim"), copy.has_value());
        for (const Earlier& earlier : each.earlier) {
            // An empty `removed` is equal to no name, so in those cases all the earlier copies
            // have to be there still.
            EXPECT_EQ(fs::exists(folder / earlier.copy), earlier.copy != each.removed)
                << earlier.copy;
        }
        if (each.removed) {
            EXPECT_TRUE(
                logged(fmt::format("removed {}, {} {} keeps no more than 64 damaged files",
                                   (folder / *each.removed).string(), each.line, folder.string())));
        }
        // `before` was counted without the victim. Where a copy was removed, the victim takes its
        // place and the count stays. Otherwise there is one entry more, be it the new copy or the
        // victim left where it was.
        EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}),
                  before + (each.removed ? 0 : 1));
    }
}

TEST_F(RuntimeTest, AFullFolderIsReadWhileAnotherFileIsKeptAsideAndWhatThatChangedCounts) {
    namespace fs = std::filesystem;
    using std::chrono::hours;
    const fs::path folder = files::dataDir() / "records";
    const auto now = fs::file_time_type::clock::now();
    const auto place = [&](const std::string& copy, int hoursAgo, const std::string& bytes) {
        files::writeAtomically(folder / copy, bytes);
        fs::last_write_time(folder / copy, now - hours(hoursAgo));
    };
    // Makes 63 fillers, from 10 to 72 hours old, and the copy of b after them is the 64th, so the
    // folder is full before either keeper starts.
    for (std::size_t count = 0; count + 1 < files::keptAsideCeiling; ++count) {
        place(fmt::format(".filler{}.damaged", count), 10 + static_cast<int>(count),
              fmt::format("doc {}", count));
    }
    // Holds the same bytes as the file b that is yet to be kept aside, so it becomes a duplicate
    // only through the second keeper.
    place(".b.damaged-2", 1, "doc same");
    files::writeAtomically(folder / "a", "damaged");
    files::writeAtomically(folder / "b", "doc same");
    const files::DocumentTest isDocument = [](std::string_view bytes) {
        return bytes.starts_with("doc");
    };

    // The first keeper waits in its reading for the second, which makes room in the same folder.
    std::promise<void> reading;
    std::promise<void> secondDone;
    std::atomic<bool> waitedInVain = false;
    std::atomic<bool> once = false;
    const files::DocumentTest waitingTest = [&](std::string_view bytes) {
        // The test is called for one copy after another, but only the first call may wait, since
        // setting a promise twice throws.
        if (!once.exchange(true)) {
            reading.set_value();
            // If the folder were locked during the reading, the second keeper could not finish.
            // The limit turns that deadlock into a failure that `waitedInVain` reports.
            const auto wait = secondDone.get_future().wait_for(std::chrono::seconds(5));
            waitedInVain = wait == std::future_status::timeout;
        }
        return isDocument(bytes);
    };
    std::error_code firstWhyNot;
    auto first = std::async(std::launch::async, [&] {
        return files::keepAside(folder / "a", firstWhyNot, waitingTest);
    });
    // Makes sure that the first keeper is in the middle of its reading before the second one
    // begins.
    reading.get_future().wait();
    std::error_code whyNot;
    EXPECT_TRUE(files::keepAside(folder / "b", whyNot, isDocument));
    secondDone.set_value();
    EXPECT_TRUE(first.get());

    EXPECT_FALSE(waitedInVain);
    const std::string why =
        fmt::format("as {} keeps no more than 64 damaged files", folder.string());
    // The second keeper found 64 copies with no duplicate among them, so the earliest went:
    // filler62, kept aside 10 + 62 = 72 hours ago.
    EXPECT_TRUE(logged(fmt::format("removed {}, the only copy of filler62, {}",
                                   (folder / ".filler62.damaged").string(), why)));
    // The copy that the second kept aside holds what an earlier one does, which then goes.
    EXPECT_TRUE(logged(fmt::format("removed {}, which holds the same bytes as .b.damaged, {}",
                                   (folder / ".b.damaged-2").string(), why)));
    EXPECT_TRUE(fs::exists(folder / ".a.damaged"));
    // The next in age stays, as the first keeper removed the new duplicate and not another filler.
    EXPECT_TRUE(fs::exists(folder / ".filler61.damaged"));
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), {}), files::keptAsideCeiling);
}

TEST_F(RuntimeTest, PreferencesOrIdThatCannotBeReadAreLeftAsTheyAre) {
    namespace fs = std::filesystem;
    const fs::path preferencesFile = files::dataDir() / "preferences.json";
    const fs::path idFile = files::dataDir() / "device-id";
    preferences::setInt("volume", 7);
    const std::string id = device::id();
    const std::string soundPreferences = files::read(preferencesFile).value();
    enum class Lock { modeNone, folder, linkToNothing };
    for (const fs::path& locked : {preferencesFile, idFile}) {
        for (const auto& [lock, reason] :
             {std::pair{Lock::modeNone, "Permission denied"},
              {Lock::folder, "Is a directory"},
              {Lock::linkToNothing, "it links to what is not there"}}) {
            SCOPED_TRACE(locked.string() + ": " + reason);
            const bool folder = lock == Lock::folder;
            // The turn before may have left a folder or a link under either name. Both files are
            // made sound again, and then only the one under test is taken away, so the other can
            // still serve as its spare.
            fs::remove_all(preferencesFile);
            fs::remove_all(idFile);
            files::writeAtomically(preferencesFile, soundPreferences);
            files::writeAtomically(idFile, id);
            fs::remove(locked);
            if (folder) {
                fs::create_directory(locked);
            } else if (lock == Lock::linkToNothing) {
                fs::create_symlink("moved away", locked);
            } else {
                files::writeAtomically(locked, locked == idFile ? id : soundPreferences);
                fs::permissions(locked, fs::perms::none);
            }
            restart();
            {
                // Taken up only after the restart, and needed while the files are asked for, as a
                // mode refuses nothing to the superuser.
                const PlainUser user;
                // Both files hold the id, so either one is enough when the other cannot be read.
                EXPECT_EQ(device::id(), id);
                // The volume is in the preferences alone: with those unreadable there is only the
                // default of 0.
                EXPECT_EQ(preferences::getInt("volume"), locked == idFile ? 7 : 0);
                // A change made while the file cannot be read must not replace it with a file that
                // holds this one setting. The contents are compared below, once the plain user's
                // scope has ended.
                preferences::setInt("volume", 9);
            }
            EXPECT_TRUE(logged(locked.string() + " cannot be read (" + reason + ")"));
            EXPECT_EQ(fs::is_directory(locked), folder);
            EXPECT_EQ(fs::is_symlink(locked), lock == Lock::linkToNothing);
            if (lock == Lock::modeNone) {
                EXPECT_EQ(fs::status(locked).permissions(), fs::perms::none);
                EXPECT_EQ(files::read(locked), locked == idFile ? id : soundPreferences);
            }
            // A file that cannot be read is not known to be damaged, so it is not kept aside
            // either.
            EXPECT_FALSE(
                fs::exists(files::dataDir() / ("." + locked.filename().string() + ".damaged")));
        }
    }
}

TEST_F(RuntimeTest, PreferencesTheFolderRefusedAreWrittenAtTheNextSaveOrAtTheQuit) {
    namespace fs = std::filesystem;
    const fs::path dataDir = files::dataDir();
    const fs::path file = dataDir / "preferences.json";
    // Takes from the owner, or gives back, the right to write in the data folder. Without it no
    // file can be made or renamed there, though the files in it can still be read.
    const auto refuse = [&dataDir](bool refused) {
        fs::permissions(dataDir, fs::perms::owner_write,
                        refused ? fs::perm_options::remove : fs::perm_options::add);
    };
    const auto saved = [this](const std::string& key) {
        // The restart drops what is in memory, so the answer comes from the disk.
        restart();
        return preferences::getInt(key);
    };
    preferences::setInt("volume", 1);
    expectError("cannot write " + file.string());
    {
        const PlainUser user;
        refuse(true);
        preferences::setInt("volume", 2);
        refuse(false);
        // Saving this one also writes the volume of 2 that was refused a moment ago, as the check
        // after the restart shows.
        preferences::setInt("music", 3);
    }
    EXPECT_EQ(saved("volume"), 2);
    EXPECT_EQ(preferences::getInt("music"), 3);

    // With no later save, the quit writes it; still refused then, it is named as lost.
    for (const bool freed : {true, false}) {
        SCOPED_TRACE(freed ? "freed before the quit" : "refused to the end");
        {
            const PlainUser user;
            refuse(true);
            preferences::setInt("volume", freed ? 4 : 5);
            refuse(!freed);
            // The runtime has to end while the plain user is in place, or its last write would not
            // be refused in the second turn.
            endRuntime();
        }
        refuse(false);
        EXPECT_EQ(saved("volume"), 4);
    }
    EXPECT_TRUE(
        logged("cannot write " + file.string() + " as the game ends: the change to it is lost"));
}

TEST_F(RuntimeTest, AReadGoesOnPastTheSizeAFileClaims) {
    // The kernel's files claim to be empty, as one that grew after it was opened would be.
    const std::optional<std::string> status = files::read("/proc/self/status");
    ASSERT_TRUE(status);
    EXPECT_NE(status->find("Name:"), std::string::npos);
    // So a ceiling holds as the bytes come, not only by the size it claims.
    const files::Reading capped = files::readUpTo("/proc/self/status", 16);
    EXPECT_FALSE(capped.bytes);
    // The size that the file claims is of no use here, so this can only tell that more than the 16
    // bytes came.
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
        {preferencesFile, soundPreferences + std::string("\0{}", 3),
         fmt::format(" is damaged, and is started afresh: byte {} of {} is a zero byte, which "
                     "JSON does not hold",
                     soundPreferences.size(), soundPreferences.size() + 3)},
        {preferencesFile, soundPreferences + "{}",
         " is damaged, and is started afresh: [json.exception.parse_error.101]"},
        {preferencesFile, "[7]", " is damaged, and is started afresh: it holds a JSON array"},
        {preferencesFile, R"({"volume": 7, "volume": 3})",
         " is damaged, and is started afresh: the key \"volume\" is repeated in one object"},
        {preferencesFile, soundPreferences,
         " is damaged, and is started afresh: it holds 1073741824 bytes, and preferences take no "
         "more than 1048576"},
        {idFile, "not an id", " is damaged: it holds no device's id"},
        {idFile, id, " is damaged: it holds 1073741824 bytes, and a device's id no more than 4096"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.error);
        // Clears the copies of the case before, so that the next one gets the name without a
        // number, which is looked for below.
        for (const auto& entry : std::filesystem::directory_iterator(files::dataDir())) {
            if (files::isKeptAside(entry.path())) {
                std::filesystem::remove(entry.path());
            }
        }
        files::writeAtomically(preferencesFile, soundPreferences);
        files::writeAtomically(idFile, id);
        files::writeAtomically(each.file, each.bytes);
        // A case whose bytes are the sound contents stands for a file that is too large: it is
        // stretched with zeros to 1 << 30 = 1073741824 bytes, the number in the expected line.
        if (each.bytes == soundPreferences || each.bytes == id) {
            std::filesystem::resize_file(each.file, vast);
        }
        restart();
        // Taken before the files are first asked for here, so that the growth measured below is
        // that of reading them.
        const long peak = peakMemoryKiB();

        EXPECT_EQ(device::id(), id);
        EXPECT_EQ(preferences::getInt("volume", 3), each.file == idFile ? 7 : 3);
        EXPECT_TRUE(logged(each.file.string() + each.error));
        // Less than 64 MiB more, with a file of 1 GiB there, shows that it was turned away without
        // being read whole.
        EXPECT_LT(peakMemoryKiB() - peak, 64 * 1024);
        EXPECT_EQ(files::read(idFile), id);
        if (each.file == preferencesFile) {
            const std::filesystem::path aside = files::dataDir() / ".preferences.json.damaged";
            EXPECT_EQ(std::filesystem::file_size(aside),
                      each.bytes == soundPreferences ? vast : each.bytes.size());
            // The stretched copy is over this limit and gives no bytes, so `value_or` lets it
            // pass: only its size is checked, above. The small ones are compared byte by byte.
            EXPECT_EQ(files::read(aside, 1024).value_or(each.bytes), each.bytes);
        }
    }
}

TEST_F(RuntimeTest, EverySettingReadsBackAsItWasSetOrIsRefusedWithALine) {
    // A fixed seed gives the same keys and values in every run, some of them not UTF-8.
    testing_support::RandomValues draw(38);
    const auto isUtf8 = [](const std::string& text) {
        return firstNonUtf8(text) == std::string::npos;
    };
    std::map<std::string, std::variant<int, std::string>> kept;
    int refused = 0;
    for (int change = 0; change < 200; ++change) {
        const std::string key = draw.text();
        if (draw.flag()) {
            const int value = draw.integer();
            preferences::setInt(key, value);
            // `kept` follows what the preferences should hold: a key set again takes the later
            // value, even one of the other kind. A refused change leaves the value before it in
            // place.
            isUtf8(key) ? void(kept[key] = value) : void(++refused);
        } else {
            const std::string value = draw.text();
            preferences::setString(key, value);
            isUtf8(key) && isUtf8(value) ? void(kept[key] = value) : void(++refused);
        }
    }
    EXPECT_GT(refused, 0);
    // One line for each refused change, whether it was the key, the value or both that were not
    // UTF-8.
    EXPECT_EQ(countLogged("as it is not UTF-8"), refused);
    const std::optional<std::string> saved = files::read(files::dataDir() / "preferences.json");
    // The value alone is as long as the whole file may be, so with its key and quotes it goes
    // over. The change is to be refused as a whole, leaving neither a setting in memory nor a
    // different file.
    preferences::setString("vast", std::string(preferences::fileCeiling, 'v'));
    EXPECT_TRUE(logged("preferences.json would hold"));
    EXPECT_FALSE(preferences::has("vast"));
    EXPECT_EQ(files::read(files::dataDir() / "preferences.json"), saved);
    restart();
    for (const auto& [key, value] : kept) {
        if (const int* number = std::get_if<int>(&value)) {
            // The fallback has every bit of the number turned over and so never equals it: a
            // missing setting cannot pass for a kept one.
            EXPECT_EQ(preferences::getInt(key, ~*number), *number);
        } else {
            EXPECT_EQ(preferences::getString(key, "none"), std::get<std::string>(value));
        }
    }
}

TEST_F(RuntimeTest, ASettingOfAnotherKindIsNamedOnceAndNotUsed) {
    const std::filesystem::path preferencesFile = files::dataDir() / "preferences.json";
    const std::string id = device::id();
    // The numbers lie just past what 32 bits hold: 4294967303 is 2^32 + 7, which would read as 7
    // if its upper bits were dropped, and -2147483649 is one below the lowest.
    const struct {
        std::string value;
        std::string kind;
    } cases[] = {
        {"\"7\"", "a whole number of 32 bits"},      {"7.0", "a whole number of 32 bits"},
        {"4294967303", "a whole number of 32 bits"}, {"-2147483649", "a whole number of 32 bits"},
        {"[7]", "a whole number of 32 bits"},        {"null", "a whole number of 32 bits"},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.value);
        files::writeAtomically(preferencesFile,
                               fmt::format(R"({{"deviceId": 703, "volume": {}}})", each.value));
        restart();

        EXPECT_EQ(preferences::getInt("volume", 3), 3);
        // Asked a second time so that the count below can show that the line is written once and
        // not at every question.
        EXPECT_EQ(preferences::getInt("volume", 3), 3);
        EXPECT_EQ(
            countLogged(fmt::format("{}: the setting \"volume\" is {}, not {}: it is not used",
                                    preferencesFile.string(), each.value, each.kind)),
            1);
        // The id is taken again from its spare, and the setting that held none is said to.
        EXPECT_EQ(device::id(), id);
        EXPECT_TRUE(logged(preferencesFile.string() +
                           ": the setting \"deviceId\" is 703, not a text: it is not used"));
    }
    files::writeAtomically(preferencesFile, R"({"volume": -2147483648})");
    restart();
    // The lowest number of 32 bits is still taken, so the limit lies exactly below it.
    EXPECT_EQ(preferences::getInt("volume"), -2147483648);
}

TEST_F(RuntimeTest, AnIdInThePreferencesThatIsNoneOrAnotherLeavesTheSpareUnharmed) {
    namespace fs = std::filesystem;
    const fs::path idFile = files::dataDir() / "device-id";
    const std::string id = device::id();
    // Has the form of a device's id, unlike the other cases, so it is believed and the real one
    // has to give way to it.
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
        // Leaves the name free, so that the copy checked below can only come from this case.
        fs::remove(files::dataDir() / ".device-id.damaged");
        files::writeAtomically(idFile, id);
        // Goes through the running preferences, which write any text, and is judged only when the
        // next runtime asks for the id.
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
        // Whichever id was taken, both files hold it afterwards, so the next start finds them in
        // agreement.
        EXPECT_EQ(preferences::getString("deviceId"), taken);
        EXPECT_EQ(files::read(idFile), taken);
    }
}

TEST_F(RuntimeTest, HoldsTheDataFolderFromItsStartToItsEndAndStartsNotWhereItIsHeld) {
    const std::filesystem::path folder = files::dataDir();
    EXPECT_FALSE(isFree(folder));
    endRuntime();
    EXPECT_TRUE(isFree(folder));
    restart();
    EXPECT_FALSE(isFree(folder));
    endRuntime();

    // Stands for the other copy of the game. It could not get the lock before `endRuntime` had
    // released it.
    const FolderHolder other(folder);
    ASSERT_TRUE(other.held());
    try {
        Runtime refused(options);
        ADD_FAILURE() << "it started on a folder that was held";
    } catch (const files::DataFolderInUse& refusal) {
        EXPECT_THAT(refusal.what(), testing::HasSubstr("a copy of the game is already using the "
                                                       "data folder " +
                                                       folder.string()));
    }
    // Apart from the lock file nothing is there, so the refused start wrote nothing into a folder
    // that another copy holds.
    EXPECT_EQ(filesIn(folder), 0);
}

TEST_F(RuntimeTest, NothingIsWrittenIntoADataFolderThatIsNoLongerTheOneItLocked) {
    namespace fs = std::filesystem;
    const fs::path real = folder / "real";
    const fs::path aside = folder / "aside";
    const fs::path link = folder / "link";
    const fs::path cloud = folder / "cloud";
    const struct {
        const char* name;
        fs::path dataDir;
        // Puts something else, or nothing, where the data folder was, while the runtime goes on.
        // `putBack` undoes it, so that the folder that was locked is found under its path again.
        void (*replace)(const fs::path& folder, const fs::path& aside);
        void (*putBack)(const fs::path& folder, const fs::path& aside);
    } cases[] = {
        {"moved aside, and another made", real,
         [](const fs::path& folder, const fs::path& aside) {
             fs::rename(folder, aside);
             fs::create_directory(folder);
         },
         [](const fs::path& folder, const fs::path& aside) {
             fs::remove_all(folder);
             fs::rename(aside, folder);
         }},
        {"moved aside", real,
         [](const fs::path& folder, const fs::path& aside) { fs::rename(folder, aside); },
         [](const fs::path& folder, const fs::path& aside) { fs::rename(aside, folder); }},
        {"a link to it pointed elsewhere", link,
         [](const fs::path& link, const fs::path& aside) {
             fs::create_directory(aside);
             fs::remove(link);
             fs::create_directory_symlink(aside, link);
         },
         [](const fs::path& link, const fs::path& aside) {
             fs::remove(link);
             fs::remove_all(aside);
             fs::create_directory_symlink(link.parent_path() / "real", link);
         }},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        // The runtime has to let go of the folder before it is removed and made anew for the next
        // case.
        endRuntime();
        fs::remove_all(real);
        fs::remove_all(aside);
        fs::remove(link);
        fs::create_directory(real);
        fs::create_directory_symlink(real, link);
        options.dataDir = each.dataDir;
        restart();
        const fs::path record = each.dataDir / "KX/record";
        files::writeAtomically(record, "before");
        EXPECT_FALSE(files::isDataFolderReplaced());

        each.replace(each.dataDir, aside);
        // The path may lead to a folder that looks just the same, so what counts is whether it is
        // still the very folder that was locked.
        EXPECT_TRUE(files::isDataFolderReplaced());
        const std::string named = "the data folder " + each.dataDir.string() +
                                  " is no longer the folder that this copy of the game started on";
        // The log runs on through the cases, and the first two expect the same line for the same
        // path, so only the increase is compared.
        const int namedBefore = countLogged(named);
        // Both writes are refused, but the line about the folder is to come once for the two.
        for (int write = 0; write < 2; ++write) {
            try {
                files::writeAtomically(record, "after");
                ADD_FAILURE() << "wrote into a folder that it does not hold";
            } catch (const std::system_error& refusal) {
                EXPECT_EQ(refusal.what(),
                          "cannot write " + record.string() +
                              ": the data folder is no longer the one that this copy of the game "
                              "started on, and locked: it was moved or replaced while the game "
                              "ran, and another copy may be using the one there now");
            }
        }
        EXPECT_EQ(countLogged(named), namedBefore + 1);
        EXPECT_FALSE(fs::exists(record));
        // Either nothing stands at the path now, or it is a folder without this runtime's lock,
        // which another copy could take. That is why writing there is refused.
        EXPECT_TRUE(!fs::exists(each.dataDir) || isFree(each.dataDir));
        // What lies elsewhere, as the cloud folder, is written as before.
        files::writeAtomically(cloud / "entry", "uploaded");
        EXPECT_EQ(files::read(cloud / "entry"), "uploaded");

        each.putBack(each.dataDir, aside);
        // The state is not remembered but looked at again: with the locked folder back in place,
        // writes go on without a restart.
        EXPECT_FALSE(files::isDataFolderReplaced());
        files::writeAtomically(record, "back");
        EXPECT_EQ(files::read(real / "KX/record"), "back");
    }
}

TEST_F(RuntimeTest, ALockFileOrFolderThatMayNotBeWrittenIsStillLockedAndOneWithNoneIsNamed) {
    namespace fs = std::filesystem;
    const fs::path folder = files::dataDir();
    // The first runtime has left its lock file here and let go of it, so the rights can be changed
    // and the next start finds a file that it may not write.
    endRuntime();
    fs::permissions(folder / files::DataFolderLock::lockFileName, fs::perms::owner_write,
                    fs::perm_options::remove);
    fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
    {
        const PlainUser user;
        restart();
        EXPECT_FALSE(isFree(folder));
        endRuntime();
        // Removing the lock file takes the right to write in its folder. That right is taken away
        // again afterwards, so that the next start cannot make a new one.
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::add);
        fs::remove(folder / files::DataFolderLock::lockFileName);
        fs::permissions(folder, fs::perms::owner_write, fs::perm_options::remove);
        restart();
        EXPECT_FALSE(isFree(folder));
        endRuntime();
        // Now the folder can be neither read nor written, so there is nothing left to lock. The
        // game starts all the same and says that a second copy would not be stopped.
        fs::permissions(folder, fs::perms::owner_read, fs::perm_options::remove);
        restart();
    }
    // Given back once the plain user's scope has ended, so that the folder can be read and emptied
    // again.
    fs::permissions(folder, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(logged("the data folder " + folder.string() +
                       " cannot be locked (Permission denied): a second copy of the game started "
                       "on it would not be stopped"));
}

TEST_F(RuntimeTest, TheLoopKeepsToTheShortestFrameThatItsTargetOrTheDisplayAllows) {
    const struct {
        const char* what;
        double displayShortest;
        float seconds;
        // One frame more than the time has room for: 0.1 s at 240 a second is 24, and 0.3 s at 20
        // a second is 6. Only the upper end is checked, so a slow machine does not fail the test.
        int mostFrames;
    } cases[] = {
        {"never faster than 240 frames a second", 0.0, 0.1f, 25},
        {"a screen that asks for 20 frames a second", 1.0 / 20.0, 0.3f, 7},
    };
    // The fixture's runtime holds the data folder, and the ones made below could not start beside
    // it.
    endRuntime();
    // With a fixed frame time the frames would not follow the real clock, and there would be no
    // pace to measure.
    options.fixedFrameTime.reset();
    for (const auto& each : cases) {
        SCOPED_TRACE(each.what);
        options.closeAfter = each.seconds;
        Runtime runtime(options);
        // Asks for far more than either case allows, so that what holds the loop back is the
        // engine's own limit or the display's.
        setTargetFrameRate(1000);
        setFramesShortestTime(each.displayShortest);
        runtime.run();
        EXPECT_LE(time::frameCount(), each.mostFrames);
    }
}

}  // namespace
}  // namespace engine
