/*
 * Tests a store of text records against real folders: a local one under data, a cloud one under
 * cloud, and the hidden files that writes and damaged records leave beside them. A test lays files
 * out with chosen dates and permissions, opens a store on them, and compares memory, disk, cloud
 * folder and log. Saves go from the main thread to a storage thread, and their outcomes come back
 * in later frames. So a check of a file needs a flush first, and a check of a callback needs a
 * flush and then some frames. The last tests cover sync spacing, alerts and the main thread's
 * event queue.
 */
#include <future>

#include "engine/runtime/files.hpp"
#include "platform/storage/cloud_bridge.hpp"
#include "platform/storage/data_list.hpp"
#include "platform/storage/event_queue.hpp"
#include "platform/storage/owed_writes.hpp"
#include "platform/storage/storage_thread.hpp"
#include "support/engine_test.hpp"
#include "support/plain_user.hpp"

namespace quillon::Norvak::Storage {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using engine::files::writeAtomically;
using Result = DataListOperationType;

/// Its records are texts, of which those that begin with "bad" do not decode.
class Notes : public DataListOf<std::string> {
public:
    // Takes the whole stream as the record, so a file's bytes and its record compare directly. The
    // throw stands in for a decoder's failure, and a test makes a damaged file just by starting
    // its text with "bad".
    std::shared_ptr<std::string> read(std::istream& stream) override {
        const std::string text(std::istreambuf_iterator<char>(stream), {});
        return text.starts_with("bad") ? throw std::runtime_error("bad")
                                       : std::make_shared<std::string>(text);
    }
    void write(std::ostream& stream, const std::string& record) override { stream << record; }

    // Saves without a callback, for tests that judge a save by what lies on disk afterwards.
    void put(const std::string& name, const std::string& text) {
        saveObject(name, std::make_shared<std::string>(text));
    }
    // Gives the same "(none)" for an absent record as textOf gives for a file it cannot read, so
    // no test may use that text as a record.
    std::string at(const std::string& name) const {
        return *getObject(name, std::make_shared<std::string>("(none)"));
    }
};

// Keeps one store name, "My Notes/1", for every open, so a store opened after a restart finds the
// files of the one before it.
class StoreTest : public EngineTest {
protected:
    // gtest constructs the fixture before it calls SetUp, so the cloud folder is already set when
    // SetUp runs.
    StoreTest() { options.cloudDir = folder / "cloud"; }

    // The old result is cleared first, so a test cannot take the answer of an earlier open for
    // this one. The frames that follow let the load finish and its answer arrive. With local false
    // the store has no files on disk to fall back on.
    Ref<Notes> open(bool local = true) {
        const auto notes = engine::createAsset<Notes>();
        result.reset();
        notes->initialize("My Notes/1", local, true, false)->setResult(remember());
        runFrames(3);
        return notes;
    }

    // The callback holds the fixture's address, so it must not be called once the test is over.
    DataList::ResultCallback remember() {
        return [this](Result answer) { result = answer; };
    }

    // Flushes before it gives the path, so whoever looks at the file sees every save queued until
    // then. It therefore must not be called while a test holds the storage thread back.
    fs::path localFile(const std::string& name) {
        DataListThread::Flush();
        return folder / "data/My Notes/1" / name;
    }
    // Does not flush. The slash and the space of the store's name become underscores here, so "My
    // Notes/1" is one cloud folder, My_Notes_1, but two nested ones on disk.
    fs::path cloudFile(const std::string& name) const { return folder / "cloud/My_Notes_1" / name; }

    // The date is set after the write, which would otherwise stamp the file with the present time.
    static void write(const fs::path& file, const std::string& text, DateTime date = utcNow()) {
        writeAtomically(file, text);
        setLastWriteTime(file, date);
    }
    static std::string textOf(const fs::path& file) {
        return engine::files::read(file).value_or("(none)");
    }

    // A folder client without a folder acts as a player who is not signed in: an open then ends in
    // CloudFailedButCash and works from the disk alone.
    void signOut() { ICloud::NorvakICloudWrapper::setClient(ICloud::makeFolderCloud({})); }

    // Empty until a callback from remember answers, so "no answer yet" differs from every real
    // answer.
    std::optional<Result> result;
};

TEST_F(StoreTest, EverySaveQueuedBeforeQuittingReachesTheDisk) {
    signOut();
    const Ref<Notes> notes = open();
    EXPECT_EQ(result, Result::CloudFailedButCash);
    std::promise<void> release;
    // Holds the storage thread so that all the saves below pile up behind it. share() makes the
    // future copyable, and with it the lambda that captures it.
    DataListThread::AddAction([held = release.get_future().share()] { held.wait(); });
    // An action that throws must cost only itself: the saves queued after it still have to reach
    // the disk. The error is announced while the thread is held, so it cannot be logged before it
    // is expected.
    DataListThread::AddAction([] { throw std::runtime_error("disk on fire"); });
    expectError("disk on fire");
    for (int count = 1; count <= 250; ++count) {
        notes->put("count", std::to_string(count));
    }
    notes->put("gone", "soon");
    notes->deleteObject("gone");
    release.set_value();
    restart();

    const Ref<Notes> reopened = open();
    EXPECT_EQ(reopened->at("count"), "250");
    EXPECT_EQ(reopened->at("gone"), "(none)");
    // The deleted record keeps a file info but has no object: "count" and "gone" make two infos,
    // and "count" alone makes one object.
    EXPECT_EQ(reopened->getAllFileInfos().size(), 2U);
    EXPECT_EQ(reopened->getAllObjects().size(), 1U);
}

TEST_F(StoreTest, ASaveReplacesTheFileRatherThanWritingIntoIt) {
    write(localFile("a"), "old");
    // A hard link is a second name for the same bytes. A save that wrote into the file would
    // change the witness too, while one that renames a new file into place leaves it at "old".
    fs::create_hard_link(localFile("a"), folder / "witness");
    open()->put("a", "new");
    EXPECT_EQ(textOf(localFile("a")), "new");
    EXPECT_EQ(textOf(folder / "witness"), "old");
}

TEST_F(StoreTest, ADamagedFileIsPutAsideAndTheRestOpens) {
    write(localFile("a"), "bad");
    write(localFile("b"), "fine");
    // A name with a leading dot is no record, so the store opens with one object, "b", after "a"
    // is put aside.
    write(localFile(".hidden"), "unseen");

    const Ref<Notes> notes = open();
    EXPECT_EQ(result, Result::Success);
    EXPECT_EQ(notes->getAllObjects().size(), 1U);
    EXPECT_TRUE(logged("an exception is cought: " + notes->logName() +
                       " reading from file: " + localFile("a").string() + " (bad)"));
    // Moving the damaged file away frees its name, so a new save of "a" lands without touching the
    // damaged bytes.
    notes->put("a", "again");
    EXPECT_EQ(textOf(localFile("a")), "again");
    EXPECT_EQ(textOf(localFile(".a.damaged")), "bad");
    EXPECT_EQ(notes->at("b"), "fine");

    // Damaged again: the copy kept before stays.
    write(localFile("a"), "bad again");
    // The file is damaged behind the store's back, so it takes a new run to read it again.
    restart();
    open();
    EXPECT_TRUE(logged(localFile("a").string() + " is kept aside as .a.damaged-2"));
    EXPECT_EQ(textOf(localFile(".a.damaged")), "bad");
    EXPECT_EQ(textOf(localFile(".a.damaged-2")), "bad again");
}

TEST_F(StoreTest, MoreDamagedFilesThanAFolderKeepsAsideCostNoneOfThem) {
    signOut();
    write(localFile(".earlier.damaged"), "bad, from an earlier run");
    // Two more than fit: with a ceiling of 64 that makes 66 damaged files, of which 64 are moved
    // aside and 2 must stay in place.
    const std::size_t damaged = engine::files::keptAsideCeiling + 2;
    for (std::size_t count = 0; count < damaged; ++count) {
        write(localFile(std::to_string(count)), "bad " + std::to_string(count));
    }
    const Ref<Notes> notes = open();
    // What an earlier run kept aside gives way to this run's files. What this run kept aside does
    // not, which is why the last two find no room.
    EXPECT_FALSE(fs::exists(localFile(".earlier.damaged")));
    // Which two stay depends on the order in which the folder is read, so the loop finds them out
    // instead of naming them.
    std::vector<std::string> inPlace;
    for (std::size_t count = 0; count < damaged; ++count) {
        const std::string name = std::to_string(count);
        notes->put(name, "new");
        const bool aside = fs::exists(localFile("." + name + ".damaged"));
        // The damaged bytes must survive under one name or the other. Where they stayed in place,
        // the save of "new" is dropped rather than written over them.
        EXPECT_EQ(textOf(localFile(aside ? "." + name + ".damaged" : name)), "bad " + name);
        EXPECT_EQ(textOf(localFile(name)), aside ? "new" : "bad " + name);
        if (!aside) {
            inPlace.push_back(name);
        }
    }
    ASSERT_EQ(inPlace.size(), 2U);
    EXPECT_TRUE(logged(localFile(inPlace[0]).string() +
                       " cannot be kept aside (its folder keeps no more than 64 damaged files, and "
                       "this run kept aside all that it keeps): it stays where it is, and is not "
                       "written over while the game runs"));
    // Its refusal, and why it stays.
    EXPECT_EQ(countLogged(localFile(inPlace[0]).string()), 2);
    EXPECT_TRUE(logged("a change to " + inPlace[1] + " of " + notes->logName() + " is not saved"));
}

TEST_F(StoreTest, EachSaveTellsTheMainThreadWhetherItReachedItsFile) {
    signOut();
    const fs::path notesFolder = folder / "data/My Notes/1";
    write(notesFolder / "unread", "mine");
    // A file that cannot be read may hold a good record, so the store must leave it alone and tell
    // a save of that name that it failed.
    fs::permissions(notesFolder / "unread", fs::perms::none);
    std::vector<DataList::WriteFailure> failures;
    DataList::setWriteFailureHandler(
        [&failures](const DataList::WriteFailure& failure) { failures.push_back(failure); });
    std::map<std::string, bool> written;
    const std::thread::id mainThread = std::this_thread::get_id();
    // The callbacks refer to locals of the test, so those must outlive every outcome, including
    // any that arrives as the runtime ends.
    const auto save = [&](Notes& notes, const std::string& name) {
        notes.saveObject(name, std::make_shared<std::string>("new"), [&, name](bool done) {
            EXPECT_EQ(std::this_thread::get_id(), mainThread);
            written[name] = done;
        });
    };
    std::string store;
    {
        // The folder refuses the write as it would refuse any user but root.
        const engine::PlainUser user;
        const Ref<Notes> notes = open();
        store = notes->logName();
        save(*notes, "fine");
        save(*notes, "unread");
        // "fine" has to be on disk before the folder turns read-only, or it would fail along with
        // "locked".
        DataListThread::Flush();
        fs::permissions(notesFolder, fs::perms::owner_write, fs::perm_options::remove);
        expectError("cannot write " + (notesFolder / "locked").string() + ": Permission denied");
        save(*notes, "locked");
        DataListThread::Flush();
        // The writes are done by now, but their outcomes wait for the main thread's next frames.
        EXPECT_TRUE(written.empty());
        runFrames(2);
        fs::permissions(notesFolder, fs::perms::owner_write, fs::perm_options::add);
    }
    // A map sorts by name, so this shows each outcome but not their order, which the list of
    // failures shows.
    EXPECT_THAT(written,
                testing::ElementsAre(testing::Pair("fine", true), testing::Pair("locked", false),
                                     testing::Pair("unread", false)));
    // In the order the saves were queued.
    ASSERT_EQ(failures.size(), 2U);
    EXPECT_EQ(failures[0].file, notesFolder / "unread");
    EXPECT_EQ(failures[0].reason, "it is left as it is");
    // Not owed, since trying again would still write over a file the store could not read. The
    // write to "locked" is owed, because the folder may open later.
    EXPECT_FALSE(failures[0].owed);
    EXPECT_EQ(failures[1].store, store);
    EXPECT_EQ(failures[1].file, notesFolder / "locked");
    EXPECT_THAT(failures[1].reason, testing::EndsWith("Permission denied"));
    EXPECT_TRUE(failures[1].owed);
    EXPECT_EQ(textOf(notesFolder / "fine"), "new");
    EXPECT_FALSE(fs::exists(notesFolder / "locked"));
    // The refused write is owed, and made as the game ends, the folder open again.
    endRuntime();
    EXPECT_EQ(textOf(notesFolder / "locked"), "new");
}

/// A store whose folder can be made to refuse every write, as a full disk or a folder gone
/// read-only does, while it records what the main thread hears.
class OwedWritesTest : public StoreTest {
protected:
    // The plain user comes before any refusal, since root would write to the folder regardless of
    // its permissions. The handlers are set after the open, so they count only what the test
    // itself causes.
    void SetUp() override {
        StoreTest::SetUp();
        signOut();
        user_.emplace();
        notes = open();
        DataList::setWriteFailureHandler(
            [this](const DataList::WriteFailure& failure) { failures.push_back(failure); });
        DataList::setAllWrittenHandler([this] { ++allWritten; });
    }

    // Opens the folder again first, so that the owed writes and the cleanup of the base class do
    // not meet a read-only folder. The plain user is given up last.
    void TearDown() override {
        refuse(false);
        StoreTest::TearDown();
        user_.reset();
    }

    void refuse(bool refused) {
        fs::permissions(notesFolder, fs::perms::owner_write,
                        refused ? fs::perm_options::remove : fs::perm_options::add);
    }

    // Keeps every outcome in the order heard, repeats included, because a save that failed may
    // answer again when its write lands.
    void save(const std::string& name, const std::string& text) {
        notes->saveObject(name, std::make_shared<std::string>(text),
                          [this, name](bool done) { heard.emplace_back(name, done); });
    }

    /// Lets what the storage thread has done reach the main thread.
    void settle() {
        // The order matters: frames run before the flush could miss the outcome of a write still
        // in the queue.
        DataListThread::Flush();
        runFrames(2);
    }

    // A bare path, which unlike localFile does not flush, so a test can look at the folder as it
    // stands.
    const fs::path notesFolder = folder / "data/My Notes/1";
    Ref<Notes> notes;
    std::vector<DataList::WriteFailure> failures;
    std::vector<std::pair<std::string, bool>> heard;
    int allWritten = 0;

private:
    // Optional, so that it starts and ends within SetUp and TearDown, not with the fixture's own
    // construction.
    std::optional<engine::PlainUser> user_;
};

TEST_F(OwedWritesTest, AWriteTheFolderRefusedIsMadeOnceAnotherLandsAndNeverOverANewerOne) {
    expectError("cannot write " + notesFolder.string() + "/");
    save("a", "one");
    settle();
    refuse(true);
    save("a", "two");
    save("b", "two");
    settle();
    EXPECT_EQ(failures.size(), 2U);
    EXPECT_EQ(allWritten, 0);
    EXPECT_EQ(textOf(notesFolder / "a"), "one");

    // A later save of a record takes the place of what is owed of it.
    save("a", "three");
    settle();
    refuse(false);
    // "c" is the write that lands and so sets off the owed ones, without waiting for the retry
    // interval. Five saves then give seven outcomes: one each, then one more for "b" and one for
    // "a", whose "three" replaced "two".
    save("c", "one");
    settle();
    EXPECT_EQ(textOf(notesFolder / "a"), "three");
    EXPECT_EQ(textOf(notesFolder / "b"), "two");
    EXPECT_EQ(allWritten, 1);
    // Each save that failed hears it once more as its bytes land, after its first outcome.
    EXPECT_THAT(heard, testing::ElementsAre(testing::Pair("a", true), testing::Pair("a", false),
                                            testing::Pair("b", false), testing::Pair("a", false),
                                            testing::Pair("c", true), testing::Pair("b", true),
                                            testing::Pair("a", true)));

    // One that fails, and then a newer one of the same record that lands: the older bytes are
    // never tried again, at the next round of the owed or at the end.
    refuse(true);
    save("a", "four");
    settle();
    refuse(false);
    save("a", "five");
    settle();
    // Waits past a whole interval, so that a leftover "four" would have had its chance to
    // overwrite "five".
    std::this_thread::sleep_for(OwedWrites::retryInterval + 500ms);
    settle();
    EXPECT_EQ(textOf(notesFolder / "a"), "five");
    endRuntime();
    EXPECT_EQ(textOf(notesFolder / "a"), "five");
    // The second notice is for "five": it settled the failure of "four", though the bytes of
    // "four" were never written.
    EXPECT_EQ(allWritten, 2);
}

TEST_F(OwedWritesTest, AWriteOwedIsTriedEveryFewSecondsAndOnceMoreAtTheEnd) {
    expectError("cannot write " + notesFolder.string() + "/");
    refuse(true);
    save("a", "one");
    settle();
    refuse(false);
    // Not at once, nor in every frame, and with nothing else saved.
    const auto freed = std::chrono::steady_clock::now();
    std::this_thread::sleep_for(300ms);
    EXPECT_FALSE(fs::exists(notesFolder / "a"));
    // The deadline of two intervals makes a missing retry fail the test instead of hanging it.
    while (!fs::exists(notesFolder / "a") &&
           std::chrono::steady_clock::now() < freed + 2 * OwedWrites::retryInterval) {
        runFrames(1);
        std::this_thread::sleep_for(10ms);
    }
    EXPECT_EQ(textOf(notesFolder / "a"), "one");
    settle();
    EXPECT_EQ(allWritten, 1);
    EXPECT_THAT(heard, testing::ElementsAre(testing::Pair("a", false), testing::Pair("a", true)));

    // Freed just before the end: the last attempt writes it. Still refused: it is named as lost.
    refuse(true);
    save("b", "one");
    // Flushes without frames, so the write has already failed when the folder opens. What lands
    // "b" is then the attempt at the end of the run, not the first one.
    DataListThread::Flush();
    refuse(false);
    restart();
    EXPECT_EQ(textOf(notesFolder / "b"), "one");
    notes = open();
    refuse(true);
    save("c", "one");
    DataListThread::Flush();
    expectError("cannot write " + (notesFolder / "c").string() +
                " as the game ends: the change "
                "to it is lost");
    endRuntime();
    EXPECT_FALSE(fs::exists(notesFolder / "c"));
    EXPECT_FALSE(logged("cannot write " + (notesFolder / "b").string() + " as the game ends"));
}

TEST_F(OwedWritesTest, OutcomesComeInTheOrderOfTheSavesAndARefusedRecordIsToldAmongThem) {
    // One byte over the ceiling, the smallest record that must be refused.
    const std::string vast(DataList::recordCeiling + 1, 'x');
    for (const char* name : {"a", "b", "c"}) {
        save(name, "one");
    }
    save("vast", vast);
    save("d", "one");
    settle();
    EXPECT_THAT(heard, testing::ElementsAre(testing::Pair("a", true), testing::Pair("b", true),
                                            testing::Pair("c", true), testing::Pair("vast", false),
                                            testing::Pair("d", true)));
    ASSERT_EQ(failures.size(), 1U);
    EXPECT_EQ(failures[0].file, notesFolder / "vast");
    EXPECT_THAT(failures[0].reason, testing::HasSubstr("a record holds no more than"));
    // Not owed, as the same bytes would be too many at every retry. Its outcome still keeps its
    // place between those of "c" and "d".
    EXPECT_FALSE(failures[0].owed);
    EXPECT_TRUE(logged("a change to vast of " + notes->logName() + " is not saved"));
    EXPECT_FALSE(fs::exists(notesFolder / "vast"));

    // It stands until a save of that record lands.
    save("vast", "small");
    settle();
    EXPECT_EQ(allWritten, 1);
}

TEST_F(StoreTest, AFileThatCannotBeOpenedIsNotWrittenOverFromTheCloud) {
    write(localFile("a"), "mine");
    // The cloud's entry is an hour newer and would normally replace the local file. Here it is
    // taken into memory only.
    write(cloudFile("a"), "theirs", utcNow() + 1h);
    fs::permissions(localFile("a"), fs::perms::none);
    {
        const engine::PlainUser user;
        const Ref<Notes> notes = open();
        EXPECT_EQ(result, Result::Success);
        EXPECT_EQ(notes->at("a"), "theirs");
        // This change reaches neither side: the local file keeps "mine" and the cloud keeps
        // "theirs".
        notes->put("a", "changed");
        EXPECT_TRUE(logged(localFile("a").string() + " (Permission denied)"));
    }
    fs::permissions(localFile("a"), fs::perms::owner_read);
    EXPECT_EQ(textOf(localFile("a")), "mine");
    EXPECT_EQ(textOf(cloudFile("a")), "theirs");
}

TEST_F(StoreTest, TheNewerSideWinsBeyondThreeSeconds) {
    const DateTime then = utcNow() - 1h;
    // The gap must exceed three seconds. At 3500 ms the cloud's text goes to disk, at -3500 ms the
    // local text goes to the cloud, and at exactly 3000 ms neither file is touched and the store
    // uses the local one.
    const struct {
        std::string name;
        std::chrono::milliseconds cloudIsAheadBy;
        std::string local;
        std::string cloud;
    } cases[] = {{"newer", 3500ms, "cloud", "cloud"},
                 {"similar", 3000ms, "local", "cloud"},
                 {"older", -3500ms, "local", "local"}};
    for (const auto& each : cases) {
        write(localFile(each.name), "local", then);
        write(cloudFile(each.name), "cloud", then + each.cloudIsAheadBy);
    }
    write(localFile("ours"), "local", then);
    write(cloudFile("theirs"), "cloud", then);
    write(localFile("deleted"), "local", then);
    // An empty cloud entry marks a deletion. Dated now, against an hour ago for the local file, it
    // wins and the local file goes.
    write(cloudFile("deleted"), "");

    const Ref<Notes> notes = open();
    for (const auto& each : cases) {
        EXPECT_EQ(notes->at(each.name), each.local) << each.name;
        EXPECT_EQ(textOf(localFile(each.name)), each.local) << each.name;
        EXPECT_EQ(textOf(cloudFile(each.name)), each.cloud) << each.name;
    }
    // A copy carries the date of its source. Dated by the time of copying, it would look newer
    // than the original at a later sync.
    EXPECT_EQ(lastWriteTime(cloudFile("ours")), then);
    EXPECT_EQ(lastWriteTime(localFile("theirs")), then);
    EXPECT_EQ(notes->at("deleted"), "(none)");
    EXPECT_TRUE(logged(notes->logName() + " deletes " + localFile("deleted").string() +
                       ", as the cloud's entry of that name is empty and newer than it"));

    // Leaves nothing on either side, not even an empty cloud entry to mark the deletion.
    notes->deletePermanent("ours");
    EXPECT_FALSE(fs::exists(localFile("ours")) || fs::exists(cloudFile("ours")));
}

TEST_F(StoreTest, HostileCloudEntriesAreSkipped) {
    write(localFile("a"), "mine");
    write(cloudFile("a"), "bad", utcNow() + 1h);
    // Once percent-decoded, these are a path out of the folder, a hidden name, a path into a
    // subfolder and a name with a zero byte. None may become a local file.
    for (const char* escapedName : {"%2E.%2Fx", "%2Ehidden", "sub%2Fx", "x%00y"}) {
        write(cloudFile(escapedName), "intruder");
    }
    // Another spelling of "a", which is not the file that a merge of "a" keeps aside.
    write(cloudFile("%61"), "bad, spelt otherwise", utcNow() + 1h);
    // Made sparse, so that it costs no disk, and never read, so that it costs no memory.
    write(cloudFile("vast"), "");
    fs::resize_file(cloudFile("vast"), std::uintmax_t{1} << 30);
    const auto now = std::make_shared<DateTime>(utcNow());
    // The source shares ownership of the date, so the test can move the clock while the source
    // stays valid.
    engine::time::setUtcSource([now] { return engine::time::UtcTime(*now); });
    const Ref<Notes> notes = open();
    EXPECT_EQ(result, Result::Success);
    EXPECT_FALSE(notes->busy());
    // What stays is named at the first sync of the run only.
    *now += 5s;
    // Five seconds on, a second sync is allowed. The counts of one below show that it does not
    // repeat the first one's messages.
    EXPECT_TRUE(notes->syncWithCloud(remember(), false));
    runFrames(3);
    EXPECT_EQ(countLogged("reading from cloud: ../x"), 1);
    EXPECT_EQ(countLogged(cloudFile("%61").string() + " is not read"), 1);
    EXPECT_EQ(notes->getAllObjects().size(), 1U);
    // The cloud's "a" is newer but does not decode, so it is moved aside and the older local
    // record is uploaded in its place.
    EXPECT_EQ(textOf(cloudFile("a")), "mine");
    EXPECT_EQ(textOf(cloudFile(".a.damaged")), "bad");
    EXPECT_EQ(textOf(cloudFile("%61")), "bad, spelt otherwise");
    EXPECT_TRUE(logged("cloud folder: " + cloudFile("%61").string() +
                       " is not read, as the entry of its name is a, and it is left as it is"));
    EXPECT_FALSE(fs::exists(localFile("../x")) || fs::exists(localFile("x")));
    EXPECT_TRUE(logged("cloud folder: " + cloudFile("vast").string() +
                       " holds 1073741824 bytes, more than the 4194304 of a record"));
    EXPECT_EQ(fs::file_size(cloudFile(".vast.damaged")), std::uintmax_t{1} << 30);
    EXPECT_FALSE(fs::exists(localFile("vast")));
}

TEST_F(StoreTest, ARefusedEntryThatCannotBeKeptAsideIsNotWrittenOver) {
    write(localFile("a"), "mine");
    write(cloudFile("a"), "bad", utcNow() + 1h);
    write(localFile("b"), "ours");
    // Without write permission entries can be read but neither renamed nor created, so "a" cannot
    // be moved aside and "b" cannot be uploaded.
    fs::permissions(cloudFile("a").parent_path(), fs::perms::owner_read | fs::perms::owner_exec);
    {
        const engine::PlainUser user;
        const Ref<Notes> notes = open();
        EXPECT_EQ(notes->at("a"), "mine");
        EXPECT_TRUE(logged("cloud folder: " + cloudFile("a").string() +
                           " cannot be kept aside (Permission denied): it stays where it is, and "
                           "is not written over while the game runs"));
    }
    fs::permissions(cloudFile("a").parent_path(), fs::perms::owner_all);
    EXPECT_EQ(textOf(cloudFile("a")), "bad");
    // Only the entry that could not be kept aside is spared the upload.
    EXPECT_TRUE(logged("cannot write " + cloudFile("b").string()));
    // For "b" an upload is tried and fails. For "a" none is tried, so the log holds no failed
    // write for it.
    EXPECT_FALSE(logged("cannot write " + cloudFile("a").string()) ||
                 logged("a change to " + cloudFile("a").string()));
}

TEST_F(StoreTest, ACloudEntryThatLinksElsewhereInTheCloudFolderIsLeftAsItIs) {
    // Such a file is the game's to keep under its own name, as a save of the entry would not.
    const fs::path elsewhere = folder / "cloud/elsewhere";
    // The dates tempt the store both ways: "newer" would be downloaded through its link, and
    // "older" would be uploaded over its target.
    write(elsewhere / "newer", "theirs", utcNow() + 1h);
    write(elsewhere / "older", "theirs", utcNow() - 1h);
    write(localFile("older"), "mine");
    for (const char* name : {"newer", "older"}) {
        fs::create_directories(cloudFile(name).parent_path());
        fs::create_symlink(elsewhere / name, cloudFile(name));
    }
    const Ref<Notes> notes = open();
    EXPECT_TRUE(logged("cloud folder: " + cloudFile("newer").string() + " leads to " +
                       (elsewhere / "newer").string() + ", another file that the game keeps"));
    EXPECT_EQ(notes->at("newer"), "(none)");
    EXPECT_EQ(notes->at("older"), "mine");
    DataListThread::Flush();
    EXPECT_FALSE(fs::exists(localFile("newer")));
    EXPECT_EQ(textOf(elsewhere / "older"), "theirs");
    // A save that renames a file into place would have turned the link into a plain file.
    EXPECT_TRUE(fs::is_symlink(cloudFile("newer")) && fs::is_symlink(cloudFile("older")));
}

TEST_F(StoreTest, WritesCutShortAreClearedAwayOnceTheyAreOldAndTheirFileIsThere) {
    const auto partial = [&](const std::string& name, DateTime date) {
        write(localFile("." + name + ".partial"), "half of " + name, date);
    };
    // One minute past the age limit, while "b" below is one minute short of it. Only "a" is both
    // old enough and has its whole file beside it.
    const DateTime longAgo = utcNow() - DataList::unfinishedWriteAge - 1min;
    write(localFile("a"), "whole a");
    partial("a", longAgo);
    partial("lonely", longAgo);
    write(localFile("b"), "whole b");
    partial("b", utcNow() - DataList::unfinishedWriteAge + 1min);
    write(localFile(".a.damaged"), "kept aside", longAgo);
    // A write through a link leaves its hidden file beside what the link leads to.
    const fs::path elsewhere = folder / "elsewhere";
    for (const char* name : {"linked", "linked young"}) {
        write(elsewhere / name, "whole");
        fs::create_symlink(elsewhere / name, localFile(name));
    }
    write(elsewhere / ".linked.partial", "half", longAgo);
    write(elsewhere / ".linked young.partial", "half", utcNow());
    // Beside what the game does not write through, such a file is none of its own: a player's.
    for (const auto& [name, target] :
         {std::pair{"refused", "notes"}, {"astray", "shared"}, {"astray too", "shared"}}) {
        write(elsewhere / target, "bad, or a player's");
        write(elsewhere / ("." + std::string(target) + ".partial"), "a player's", longAgo);
        fs::create_symlink(elsewhere / target, localFile(name));
    }

    const Ref<Notes> notes = open();
    EXPECT_FALSE(fs::exists(localFile(".a.partial")));
    EXPECT_TRUE(logged("removed " + localFile(".a.partial").string() +
                       ", which a write that was cut short left"));
    // It may be all there is of a record that was never renamed into place.
    EXPECT_EQ(textOf(localFile(".lonely.partial")), "half of lonely");
    // A write may still be under way.
    EXPECT_EQ(textOf(localFile(".b.partial")), "half of b");
    EXPECT_EQ(textOf(localFile(".a.damaged")), "kept aside");
    EXPECT_EQ(notes->at("a"), "whole a");
    EXPECT_TRUE(logged("removed " + (elsewhere / ".linked.partial").string()));
    EXPECT_FALSE(fs::exists(elsewhere / ".linked.partial"));
    EXPECT_TRUE(fs::exists(elsewhere / ".linked young.partial"));
    EXPECT_TRUE(logged(localFile("refused").string() + " is kept aside as .refused.damaged"));
    EXPECT_TRUE(logged("does not read " + localFile("astray").string()));
    EXPECT_EQ(textOf(elsewhere / ".notes.partial"), "a player's");
    EXPECT_EQ(textOf(elsewhere / ".shared.partial"), "a player's");

    // The next save of a name takes its hidden file over.
    notes->put("lonely", "saved");
    EXPECT_FALSE(fs::exists(localFile(".lonely.partial")));
    EXPECT_EQ(textOf(localFile("lonely")), "saved");
}

TEST_F(StoreTest, TheCloudFolderClearsWritesCutShortByAgeAndLeavesThoseOfOtherCopiesUnderWay) {
    const DateTime longAgo = utcNow() - DataList::unfinishedWriteAge - 1min;
    write(cloudFile("a"), "a's entry", longAgo);
    // Dated now against the cloud's old entry, so "b" is uploaded while the partial files of other
    // copies lie beside it.
    write(localFile("b"), "mine");
    write(cloudFile("b"), "theirs", longAgo);
    // Cut short long ago, by an earlier build and by this one; and the only copy of an entry.
    const std::vector<fs::path> cutShort{cloudFile(".a.partial"),
                                         cloudFile(".a.w0123456789abcdef-7.partial")};
    const fs::path lonely = cloudFile(".c.partial");
    // Under way in other copies of the game, of an earlier build and of this one.
    const std::vector<fs::path> underWay{cloudFile(".b.partial"),
                                         cloudFile(".b.wfedcba9876543210-2.partial")};
    for (const fs::path& partial : cutShort) {
        write(partial, "half", longAgo);
    }
    write(lonely, "half of c", longAgo);
    for (const fs::path& partial : underWay) {
        write(partial, "half");
    }

    const Ref<Notes> notes = open();
    EXPECT_EQ(result, Result::Success);
    // cloudFile does not flush, so the uploads and removals have to be waited for here.
    DataListThread::Flush();
    for (const fs::path& partial : cutShort) {
        EXPECT_FALSE(fs::exists(partial)) << partial;
        EXPECT_TRUE(logged("cloud folder: removed " + partial.string() +
                           ", which a write that was cut short left"));
    }
    EXPECT_EQ(textOf(lonely), "half of c");
    // The upload of the same entry goes through a hidden file of its own.
    EXPECT_EQ(textOf(cloudFile("b")), "mine");
    for (const fs::path& partial : underWay) {
        EXPECT_EQ(textOf(partial), "half") << partial;
    }
    EXPECT_EQ(notes->at("a"), "a's entry");
}

TEST_F(StoreTest, SyncsKeepFiveSecondsApartAndHoldBackTheLoadingNotice) {
    const auto now = std::make_shared<DateTime>(utcNow());
    engine::time::setUtcSource([now] { return engine::time::UtcTime(*now); });
    const Ref<Notes> notes = open();
    *now += 4s;
    // Four seconds after the sync of the open is too soon. The call returns false, and its
    // callback hears the reason at once, without a frame.
    EXPECT_FALSE(notes->syncWithCloud(remember(), true));
    EXPECT_EQ(result, Result::TooOfterRequest);

    *now += 1s;
    // Exactly five seconds is enough. The notice asked for while this sync runs has to wait until
    // it is done.
    EXPECT_TRUE(notes->syncWithCloud(remember(), true));
    bool noticed = false;
    DataList::notifyWhenDatalistsFinishLoading([&noticed] { noticed = true; });
    EXPECT_FALSE(noticed);
    runFrames(3);
    EXPECT_TRUE(noticed);
    EXPECT_EQ(result, Result::Success);
}

// Signed out and without local files, neither store has anywhere to load from. The second joins
// the alert already raised, and a retry covers both stores, so its failure raises one new alert
// rather than two.
TEST_F(StoreTest, StoresWithoutFilesShareOneAlertAndGetAnotherWhenTheRetryFails) {
    signOut();
    std::vector<Callback<>> alerts;
    DataList::setErrorHandler(
        [&alerts](DataList::ErrorType, Callback<> retry) { alerts.push_back(retry); });
    const Ref<Notes> first = open(false);
    const Ref<Notes> second = open(false);
    ASSERT_EQ(alerts.size(), 1U);
    alerts[0]();
    ASSERT_EQ(alerts.size(), 2U);

    // With a cloud folder in place the next retry succeeds, and both stores stop being busy.
    ICloud::NorvakICloudWrapper::setClient(ICloud::makeFolderCloud(options.cloudDir));
    alerts[1]();
    runFrames(2);
    EXPECT_FALSE(first->busy() || second->busy());
}

TEST_F(StoreTest, TheEventQueuePollsUntilTrueAndFillsGapsFromTheEnd) {
    // Stops game time, to show that the queue runs by frames and not by the scaled clock.
    engine::time::setScale(0.0f);
    auto& queue = Threading::EventQueue::MainEventQueue();
    // Lets anything already queued run first, so that only the actions below are in play.
    runFrames();
    std::string calls;
    queue.post([&] {
        calls += 'A';
        queue.post([&] { calls += 'D'; });
    });
    queue.AddAction([&] { return (calls += 'B').size() > 3; });
    // The join makes sure "C" is queued before the frame starts, and shows that another thread may
    // post.
    std::thread([&] { queue.post([&] { calls += 'C'; }); }).join();
    runFrames();
    // "A" finishes, and "C" moves from the end into its gap, ahead of "B". "B" makes the text
    // three long, which is not more than three, so it stays. "D", posted during the frame, waits
    // for the next.
    EXPECT_EQ(calls, "ACB");
    runFrames(3);
    // "B" now makes the text four long, returns true and leaves, and "D" fills its gap. The
    // remaining frames add nothing.
    EXPECT_EQ(calls, "ACBBD");
}

}  // namespace
}  // namespace quillon::Norvak::Storage
