/*
 * Keeps a folder of records, one file per name, as decoded objects in `fileNames_`, and turns
 * changes into writes on the storage thread. `initialize` reads the folder first, then leaves the
 * `Operation` to the cloud or completes it itself. A change goes through `store`, which updates
 * memory and encodes at once, and `queueWrite`, which queues the bytes. Names whose files must not
 * be overwritten collect in an `Untouchable`, which the queued actions share with the store and
 * consult when they run.
 */
#include "platform/storage/data_list.hpp"

#include <fmt/format.h>

#include <sstream>

#include "engine/runtime/files.hpp"
#include "platform/native/norvak_plugin.hpp"
#include "platform/storage/bson.hpp"
#include "platform/storage/cloud_bridge.hpp"
#include "platform/storage/data_list_registry.hpp"
#include "platform/storage/event_queue.hpp"
#include "platform/storage/float_list.hpp"
#include "platform/storage/storage_thread.hpp"
#include "platform/storage/write_outcome.hpp"

namespace quillon::Norvak::Storage {

namespace fs = std::filesystem;
namespace Cloud = ICloud::NorvakICloudWrapper;

namespace {

// "save data/levels" becomes "save_data_levels". Different paths can meet in one name, as "a b"
// and "a/b" do in "a_b", so stores that use the cloud need folders that still differ afterwards.
std::string replaceSpecials(std::string path) {
    std::ranges::replace_if(
        path, [](char letter) { return letter == '\\' || letter == '/' || letter == ' '; }, '_');
    return path;
}

// A size of exactly the ceiling passes. Reading and saving share this limit, so a record that was
// saved is not too large to be read again.
void refuseIfTooLarge(std::uintmax_t size) {
    if (size > DataList::recordCeiling) {
        throw engine::ReadError(fmt::format("it holds {} bytes, and a record holds no more than {}",
                                            size, DataList::recordCeiling));
    }
}

/// Moves a damaged file out of the way of the next write of its name. From any thread.
bool keepFileAside(const fs::path& file) {
    std::error_code whyNot;
    if (const std::optional<fs::path> copy =
            engine::files::keepAside(file, whyNot, DataList::isRecordDocument)) {
        engine::log::info("{} is kept aside as {}", file.string(), copy->filename().string());
        return true;
    }
    engine::log::warning(
        "{} cannot be kept aside ({}): it stays where it is, and is not written over while the "
        "game runs",
        file.string(), whyNot.message());
    return false;
}

}  // namespace

std::string DataList::cloudTableOf(std::string relativeDirectoryPath) {
    return replaceSpecials(std::move(relativeDirectoryPath));
}

bool DataList::isRecordDocument(std::string_view bytes) {
    return Pelmar::Bson::BSONCodec::BeginsWithDocument(engine::bytesOf(bytes));
}

void DataList::Untouchable::add(const std::string& name) {
    const std::scoped_lock lock(guard);
    // The value tells whether a withheld change was already warned of. `try_emplace` leaves a name
    // that is there alone, so adding it again does not bring the warning back.
    names.try_emplace(name, false);
}

// Asked on the storage thread while the main thread may be adding names, hence the lock. The
// exchange lets the first withheld change of a name be logged and later ones pass silently.
bool DataList::Untouchable::withholds(const std::string& name, std::string_view store) {
    const std::scoped_lock lock(guard);
    const auto found = names.find(name);
    if (found == names.end()) {
        return false;
    }
    if (!std::exchange(found->second, true)) {
        engine::log::warning(
            "a change to {} of {} is not saved: its file was neither read nor kept aside, and is "
            "not written over",
            name, store);
    }
    return true;
}

void DataList::Untouchable::refuse(const std::string& name) {
    const std::scoped_lock lock(guard);
    // Entered as already warned of, so later changes to the name are withheld without another
    // message.
    names[name] = true;
}

void DataList::Operation::setResult(ResultCallback result) {
    result_ = std::move(result);
    deliverIfComplete();
}

void DataList::Operation::dataArrived(DataListOperationType data) {
    data_ = data;
    deliverIfComplete();
}

// The callback and the data may come in either order; whichever is second delivers.
void DataList::Operation::deliverIfComplete() {
    if (result_ && data_) {
        // Taken out of the member before the call, so a result is not delivered twice if the
        // callback leads back here.
        const ResultCallback result = *std::exchange(result_, std::nullopt);
        engine::guarded(result.owner(), [&] { result(*data_); });
        // Runs after the callback, so the store still counts as loading while its result is being
        // handled. Emptying the member also lets go of the Ref that `beginLoading` put into it.
        std::exchange(internalResult_, nullptr)();
    }
}

void DataList::notifyWhenDatalistsFinishLoading(Callback<> action) {
    DataListInternalSingelton::Shared().addLoadingNotifier(std::move(action));
}

void DataList::objectStartedLoading() {
    DataListInternalSingelton::Shared().objectStartLoading();
}

void DataList::objectEndLoading() {
    DataListInternalSingelton::Shared().objectEndLoading();
}

void DataList::setErrorHandler(ErrorHandler handler) {
    DataListInternalSingelton::Shared().handler = std::move(handler);
}

void DataList::setWriteFailureHandler(Callback<void(const WriteFailure&)> handler) {
    DataListInternalSingelton::Shared().writeFailureHandler = std::move(handler);
}

void DataList::setAllWrittenHandler(Callback<> handler) {
    DataListInternalSingelton::Shared().allWrittenHandler = std::move(handler);
}

void DataList::markAsAutoSync() {
    DataListInternalSingelton::Shared().addToAuto(*this);
}

std::string DataList::logName() const {
    return typeInfo().name();
}

std::shared_ptr<DataList::Operation> DataList::initialize(const std::string& relativeDirectoryPath,
                                                          bool useLocalStorage, bool useCloud,
                                                          bool autoSync) {
    // Throws if a load is still under way, before any of the state below is reset.
    const std::shared_ptr<Operation> operation = beginLoading();
    if (autoSync) {
        markAsAutoSync();
    }
    useCloud_ = useCloud && Cloud::isCloudEnabled();
    useLocalStorage_ = useLocalStorage && LocalPersistentStorageAvailable();
    fullDirectoryPath_ = fs::path(NorvakPlugin::SafeDataPath()) / relativeDirectoryPath;
    cloudTableName_ = replaceSpecials(relativeDirectoryPath);
    fileNames_.clear();
    unsettled_.clear();
    // A new set, not a cleared one: writes queued before this keep the set they were queued with.
    untouchable_ = std::make_shared<Untouchable>();
    unlisted_ = false;

    if (useLocalStorage_) {
        initFromFile();
    }
    if (useCloud_) {
        initCloud(operation, false);
    } else {
        // Without the cloud the data is there before the caller can call `setResult`, which then
        // delivers at once. A store with neither files nor cloud reports `Fail`.
        operation->dataArrived(useLocalStorage_ ? DataListOperationType::Success
                                                : DataListOperationType::Fail);
    }
    return operation;
}

std::shared_ptr<DataList::Operation> DataList::beginLoading() {
    if (busy_) {
        throw std::logic_error("the DataList: " + logName() + " is already loading");
    }
    busy_ = true;
    objectStartedLoading();
    // The Ref keeps a store that nobody holds yet from being unloaded while it opens.
    return std::make_shared<Operation>([store = Ref(this)] { store->endLoading(); });
}

void DataList::endLoading() {
    busy_ = false;
    objectEndLoading();
}

void DataList::initFromFile() {
    // Another store's folder, whose records this one would read as its own, refuse as damaged and
    // keep aside, and write over.
    if (const std::optional<std::string> why =
            engine::files::linkToAnother(fullDirectoryPath_, engine::files::gameFolders())) {
        engine::log::warning(
            "{} does not open {}, which {}: what it holds is left as it is, and not written over "
            "while the game runs",
            logName(), fullDirectoryPath_.string(), *why);
        // The names in the folder are not known, so none can be listed as untouchable now.
        // `queueWrite` adds each one when a change to it comes.
        unlisted_ = true;
        return;
    }
    std::error_code error;
    // Its error is not looked at: opening the iterator sets `error` anew, and a folder that could
    // not be made fails there.
    fs::create_directories(fullDirectoryPath_, error);
    std::vector<fs::path> files;
    std::vector<fs::path> links;
    // A failing step ends the loop with `error` set. The folder then counts as unlisted, though
    // the files found so far are still read.
    for (fs::directory_iterator entry(fullDirectoryPath_, error), end; !error && entry != end;
         entry.increment(error)) {
        // Every entry but a hidden one has a record's name, readable or not. A folder is not
        // read, but is named once, and kept from the writes of its name, which would fail.
        if (!entry->path().filename().string().starts_with('.')) {
            files.push_back(entry->path());
            // Has an error of its own, since one left in `error` would end the listing and block
            // the writes of the whole folder.
            if (std::error_code unknown; entry->is_symlink(unknown)) {
                links.push_back(entry->path());
            }
        }
    }
    unlisted_ = static_cast<bool>(error);
    if (unlisted_) {
        engine::log::warning(
            "cannot open {} ({}): what it holds is left as it is, and not written over while the "
            "game runs",
            fullDirectoryPath_.string(), error.message());
    }
    const std::map<fs::path, std::string> astray =
        engine::files::linksToOtherFiles(fullDirectoryPath_, links, engine::files::gameFolders());
    // In the order of their names, which tells the first of two names of one file. All lie in
    // one folder, so their whole paths sort alike, and sooner as text.
    std::ranges::sort(files, {}, [](const fs::path& file) -> const auto& { return file.native(); });
    for (const fs::path& file : files) {
        if (const auto found = astray.find(file); found != astray.end()) {
            leaveUnread(file, found->second);
        } else {
            readFile(file);
        }
    }
    if (!unsettled_.empty()) {
        // Once the walk for second names has ended, on the main thread.
        engine::files::secondNames().whenWalked(
            [queue = Threading::MainEventQueueHandler::Shared()->Queue(),
             settle = bind([this] { settleSecondNames(); })] { queue->post(settle); });
    }
    // Links whose records were read. One that was left unread is not written through either, so
    // the clean-up is not told of it.
    std::vector<std::string> writtenThrough;
    for (const fs::path& link : links) {
        if (fileNames_.contains(link.filename())) {
            writtenThrough.push_back(link.filename());
        }
    }
    // On the storage thread, so that no write of this process is under way meanwhile.
    DataListThread::AddAction([folder = fullDirectoryPath_, writtenThrough] {
        for (const fs::path& partial :
             engine::files::removeUnfinishedWrites(folder, unfinishedWriteAge, writtenThrough)) {
            engine::log::info("removed {}, which a write that was cut short left",
                              partial.string());
        }
    });
}

// Unlike `refuseFile`, does not move the file: it may be intact and belong to something else.
void DataList::leaveUnread(const fs::path& file, std::string_view why) {
    engine::log::warning(
        "{} does not read {}, which {}: it is left as it is, and not written over while the game "
        "runs",
        logName(), file.string(), why);
    untouchable_->add(file.filename());
}

std::function<bool(const fs::path& other)> DataList::isOwnEntry(const std::string& name) const {
    fs::path entry = Cloud::androidClient().fileOf(cloudTableName_, name);
    // A service that keeps no files gives an empty function, so there is no other name to
    // recognise as this record's own.
    if (entry.empty()) {
        return {};
    }
    // Only a file of several names asks, so that no save pays for the look at the folders.
    return [entry = std::move(entry)](const fs::path& other) {
        // Resolves the folder but not the last part. Resolving the file as well would follow a
        // link to its target and compare that instead of the name.
        const auto itself = [](const fs::path& file) {
            std::error_code unknown;
            return fs::weakly_canonical(file.parent_path(), unknown) / file.filename();
        };
        return itself(other) == itself(entry);
    };
}

void DataList::readFile(const fs::path& file) {
    // Reads no further than the ceiling; a larger file comes back as `oversized` and is refused
    // below like a damaged one.
    const engine::files::Reading reading = engine::files::readUpTo(file, recordCeiling);
    if (reading.failure) {
        engine::log::warning(
            "{} cannot read {} ({}): it is left as it is, and not written over while the game runs",
            logName(), file.string(), reading.failure.message());
        untouchable_->add(file.filename());
        return;
    }
    // Each name of a file that another of the game's has too is left, so that no save parts
    // them: the one left would then be read as a file of its own, holding what was another's.
    const bool unsettled = reading.sharedFile && !engine::files::secondNames().walked();
    // Whether another name belongs to the game is known once the walk has ended. Until then the
    // record is read and used, and `settleSecondNames` decides later whether it may stay.
    if (unsettled) {
        unsettled_.try_emplace(file.filename());
    } else if (reading.sharedFile) {
        if (const std::optional<std::string> why = engine::files::secondNameOf(
                file, engine::files::secondNames().of(file, *reading.sharedFile),
                isOwnEntry(file.filename()))) {
            leaveUnread(file, *why);
            return;
        }
    }
    if (reading.identity) {
        engine::files::secondNames().know(file, *reading.identity);
    }
    try {
        if (reading.oversized) {
            refuseIfTooLarge(*reading.oversized);
        }
        if (reading.bytes) {
            // The right side of the assignment is evaluated first, so a `decode` that throws
            // leaves no entry behind. The file's time serves as the record's date, which
            // `queueWrite` sets after writing.
            fileNames_[file.filename()] = decode(*reading.bytes, lastWriteTime(file));
        }
    } catch (const std::exception& failure) {
        if (unsettled) {
            // Not kept aside before it is known to be its own.
            unsettled_[file.filename()] = failure.what();
        } else {
            refuseFile(file, failure.what());
        }
    }
}

// Catches up on what `readFile` put off. A name that proves to be another's loses its record, a
// file that failed to decode is now refused, and the others stay as they were read.
void DataList::settleSecondNames() {
    for (const auto& [name, failure] : std::exchange(unsettled_, {})) {
        const fs::path file = fullDirectoryPath_ / name;
        if (const std::optional<std::string> why =
                engine::files::secondNameAt(file, isOwnEntry(name))) {
            fileNames_.erase(name);
            leaveUnread(file, *why);
        } else if (failure) {
            refuseFile(file, *failure);
        }
    }
}

// Afterwards the name is either free, because the file was moved, or withheld from writes. A new
// record cannot replace the damaged one in either case.
void DataList::refuseFile(const fs::path& file, std::string_view failure) {
    engine::log::warning("an exception is cought: {} reading from file: {} ({})", logName(),
                         file.string(), failure);
    if (!keepFileAside(file)) {
        untouchable_->add(file.filename());
    }
}

void DataList::refuseObject(const std::string& name) {
    if (useLocalStorage_) {
        // Done on the storage thread, in turn with the writes of the same file. The action takes
        // copies and the shared set, not the store, so it does not need the store to live that
        // long. An empty `table` stands for no cloud.
        DataListThread::AddAction([file = fullDirectoryPath_ / name, name,
                                   table = useCloud_ ? cloudTableName_ : std::string(),
                                   untouchable = untouchable_] {
            std::error_code unknown;
            // Does not follow links, so a link whose target is gone still counts as there.
            if (!fs::exists(fs::symlink_status(file, unknown))) {
                return;
            }
            if (!keepFileAside(file)) {
                untouchable->add(name);
            } else if (!table.empty()) {
                // The cloud's entry goes only after the file was kept aside, so the refused record
                // survives in at least one place.
                Cloud::deleteObject(table, name, {});
            }
        });
    }
    fileNames_.erase(name);
}

DataList::Stored DataList::decode(std::string_view bytes, DateTime date) {
    // An empty file marks a deletion. It keeps its date, so the deletion can still be compared
    // with another copy of the record.
    if (bytes.empty()) {
        return {nullptr, date, true};
    }
    refuseIfTooLarge(bytes.size());
    std::istringstream stream{std::string(bytes)};
    std::shared_ptr<void> record = readRecord(stream);
    if (!record) {
        throw engine::ReadError("it holds no known record");
    }
    // Bytes after the record mean damage: a record that ends at byte 100 of 120 is refused with 20
    // bytes left over. `tellg()` answers -1 for a stream that has failed, and the check is then
    // skipped.
    if (const std::streamoff end = stream.tellg(); end >= 0 && stream.peek() != EOF) {
        throw engine::ReadError(fmt::format("{} bytes follow the record, which ends at byte {}",
                                            static_cast<std::streamoff>(bytes.size()) - end, end));
    }
    return {std::move(record), date, false};
}

// The counterpart of `decode`: a deletion becomes no bytes. A live record therefore has to write
// at least one, or it is read back as deleted.
engine::Bytes DataList::getBytes(const Stored& object) {
    if (!object.data) {
        return {};
    }
    std::ostringstream stream;
    writeRecord(stream, object.data.get());
    return {stream.view().begin(), stream.view().end()};
}

// A null record is a deletion. Encoding happens here and not on the storage thread, so changes
// made to the record afterwards do not slip into the queued write.
void DataList::store(const std::string& name, std::shared_ptr<void> record, Written written) {
    // Worked out before the next line moves the record away.
    const bool deleted = record == nullptr;
    const Stored& object = fileNames_[name] = {std::move(record), utcNow(), deleted};
    engine::Bytes bytes;
    try {
        // If this throws, `fileNames_` already has the new record, so the game goes on with it
        // while the file keeps the previous one.
        bytes = getBytes(object);
        refuseIfTooLarge(bytes.size());
    } catch (const std::exception& failure) {
        // The writer refuses what its reader would refuse: the file keeps the record it holds.
        engine::log::warning("a change to {} of {} is not saved: {}", name, logName(),
                             failure.what());
        const fs::path file = fullDirectoryPath_ / name;
        WriteOutcome(file, logName(), std::move(written)).failed({logName(), file, failure.what()});
        DataListThread::NoteLost(file.string());
        return;
    }
    queueWrite(name, std::move(bytes), object.date, std::move(written));
}

// The write can be repeated, so it carries its own bytes and date. `isOwnEntry` is called here
// because it asks the cloud service for a path, and of the service's calls just `deleteObject` may
// come from the storage thread.
void DataList::queueWrite(const std::string& name, engine::Bytes bytes, DateTime date,
                          Written written) {
    if (unlisted_) {
        untouchable_->add(name);
    }
    if (!useLocalStorage_) {
        return;
    }
    const fs::path file = fullDirectoryPath_ / name;
    // One go at the write, on the storage thread: as queued, and again while it is owed.
    WriteAttempt attempt = [file, bytes = std::move(bytes), date, name, store = logName(),
                            untouchable = untouchable_,
                            isOwn = isOwnEntry(name)]() -> std::optional<WriteRefusal> {
        // Asked when the write runs, not when it is queued: an earlier action, such as that of
        // `refuseObject`, may have added the name in between.
        if (untouchable->withholds(name, store)) {
            return WriteRefusal{{store, file, "it is left as it is"}};
        }
        if (engine::files::withholdsWrite(file, fmt::format("a change to {} of {}", name, store),
                                          isOwn)) {
            // Remembered, so the next attempt at this name stops at the check above.
            untouchable->refuse(name);
            return WriteRefusal{{store, file, "it is left as it is"}};
        }
        return refusalOf(store, file, [&] {
            engine::files::writeAtomically(file, engine::textOf(bytes));
            // Has to follow the write, which itself sets the file's time to now. A write that
            // succeeds late still gets the date of the change.
            setLastWriteTime(file, date);
        });
    };
    queueOwedWrite(std::move(attempt), WriteOutcome(file, logName(), std::move(written)));
}

// Leaves a dated deletion mark in memory and an empty file, where `deletePermanent` leaves
// neither.
void DataList::deleteObject(const std::string& name) {
    store(name, nullptr);
}

void DataList::deleteAll(bool commitToServer) {
    for (const auto& [name, object] : fileNames_) {
        // Deleting a name again would give its mark a newer date. The entries are replaced in
        // place, so the loop over the map stays valid.
        if (!object.deleted) {
            deleteObject(name);
        }
    }
    syncWithCloud(commitToServer);
}

// The result is given before the queued removals have run, so it does not tell whether they
// worked. `wasThere` is also true for a name that had just a deletion mark.
void DataList::deletePermanent(const std::string& name,
                               const Callback<void(OperationResult)>& result) {
    const bool wasThere = fileNames_.contains(name);
    if (wasThere && useLocalStorage_) {
        DataListThread::AddAction([file = fullDirectoryPath_ / name, name, store = logName(),
                                   untouchable = untouchable_] {
            // Of a folder that is not the one locked, the file is another copy's.
            if (!engine::files::isInReplacedDataFolder(file) &&
                !untouchable->withholds(name, store)) {
                fs::remove(file);
            }
        });
    }
    if (wasThere && useCloud_) {
        DataListThread::AddAction(
            [table = cloudTableName_, name] { Cloud::deleteObject(table, name, {}); });
    }
    fileNames_.erase(name);
    result({DataListOperationType::Success, wasThere});
}

std::shared_ptr<engine::Bytes> RawDataList::read(std::istream& stream) {
    // Takes the stream to its end, whitespace included, so `decode` finds nothing left over.
    return std::make_shared<engine::Bytes>(std::istreambuf_iterator<char>(stream),
                                           std::istreambuf_iterator<char>());
}

void RawDataList::write(std::ostream& stream, const engine::Bytes& record) {
    // Written without a length or a header, which `read` does not need because the file holds
    // nothing else.
    stream << engine::textOf(record);
}

void FloatList::describe(engine::TypeBuilder<FloatList>& type) {
    type.field("data", &FloatList::data);
}
ENGINE_REGISTER(FloatList);

}  // namespace quillon::Norvak::Storage
