#pragma once

#include <filesystem>
#include <functional>
#include <iosfwd>
#include <map>
#include <mutex>
#include <set>
#include <string_view>

#include "engine/net/binary_io.hpp"
#include "engine/runtime/files/writing.hpp"
#include "foundation/core.hpp"
#include "platform/storage/date_time.hpp"

namespace quillon::Norvak::ICloud::NorvakICloudWrapper {
struct FileInfo;
}

namespace quillon::Norvak::Storage {

enum class DataListOperationType {
    Success,
    Fail,
    CloudFailedButCash,  ///< The cloud failed, but the local files serve.
    TooOfterRequest,     ///< The store is busy, or has only just merged.
};

/// Saved objects by name: one file each in a folder, merged with a cloud table by date.
///
/// This is all of a store that does not depend on its record type; derive from `DataListOf`. Make
/// one with `engine::createAsset` and keep it by a Ref. Changes hold at once, and reach the disk on
/// the storage thread. The cloud hears of them at the next sync.
class DataList : public engine::Asset {
public:
    enum class DateDifference { SimilarDates, CloudIsNewer, LocalIsNewer };
    enum class MergeResult { DontSave, SaveToLocal, SaveToCloud, SaveToBothPlaces };
    enum class ErrorType { Internet = 1, Cloud = 2 };

    using ResultCallback = Callback<void(DataListOperationType)>;
    /// Shows one alert, and calls `retry` when it is answered.
    using ErrorHandler = Callback<void(ErrorType, Callback<> retry)>;
    /// Hears whether a save reached its file, on the main thread once its write has run, in the
    /// order the saves were queued. A save that failed and is owed hears true once more should
    /// its bytes reach the file later.
    using Written = Callback<void(bool)>;

    /// A save that did not reach its file: the system refused the write, the writer refused the
    /// record, or the file is one that this run leaves as it is.
    struct WriteFailure {
        std::string store;  ///< As the log names it.
        std::filesystem::path file;
        std::string reason;
        /// The system refused it: its bytes are written again once the folder takes them, unless
        /// a later save of the record comes first (see `OwedWrites`).
        bool owed = false;
    };

    /// An opening or a sync. The store stays busy until its result has been handed to a callback.
    class Operation {
    public:
        explicit Operation(Callback<> internalResult)
            : internalResult_(std::move(internalResult)) {}

        /// Calls it at once when the result is already there.
        void setResult(ResultCallback result);
        void dataArrived(DataListOperationType data);

    private:
        void deliverIfComplete();

        std::optional<ResultCallback> result_;
        Callback<> internalResult_;
        std::optional<DataListOperationType> data_;
    };

    struct OperationResult {
        DataListOperationType type = DataListOperationType::Success;
        bool result = false;
    };

    static constexpr std::chrono::seconds minimumMergeInterval{5};
    /// A file or cloud entry that holds more bytes than this is damaged, and is not read. Records
    /// of this game take a few KB.
    static constexpr std::size_t recordCeiling = 4 * 1024 * 1024;
    /// A hidden file that a write left behind when it was cut short, older than this, belongs to
    /// no write that is still going on, in this process or another.
    static constexpr std::chrono::hours unfinishedWriteAge = engine::files::unfinishedWriteAge;

    static bool LocalPersistentStorageAvailable() { return true; }
    /// Whether a damaged copy of a file or cloud entry is still a whole document, by which the
    /// copies that a full folder removes are ordered (see `engine::files::keepAside`). The stores
    /// keep BSON records, but for the mid-level save, whose copies all count alike.
    static bool isRecordDocument(std::string_view bytes);
    /// The cloud table of the store on that folder of the data folder.
    static std::string cloudTableOf(std::string relativeDirectoryPath);

    /// Runs `action` at once when no store is loading, and otherwise when the last has finished.
    static void notifyWhenDatalistsFinishLoading(Callback<> action);
    /// Lets other work hold back that notice.
    static void objectStartedLoading();
    static void objectEndLoading();
    static void setErrorHandler(ErrorHandler handler);
    /// Hears, on the main thread, of every save that does not reach its file, in the order the
    /// saves were queued.
    static void setWriteFailureHandler(Callback<void(const WriteFailure&)> handler);
    /// Hears, on the main thread, once every file that a failed save left behind holds what was
    /// saved last to it: written when the folder took the owed bytes, or by a later save.
    static void setAllWrittenHandler(Callback<> handler);
    /// Syncs the stores that are marked for it, and then commits.
    static void commitAllChangesToServer(Callback<void(bool)> completion = {});

    /// Reads the folder and merges with the cloud. Set the operation's result callback. A file
    /// that does not decode is named in the log, left out, and kept aside as `.NAME.damaged` (see
    /// `engine::files::keepAside`), so that the next save of its name does not destroy it. A file
    /// that cannot be opened is not damaged: it is named, left where it is, and not written over
    /// in this run, whose changes to it hold in memory only; so is a file that is another's: a
    /// link to another file that the game keeps, in the data folder or the cloud folder, and a
    /// second name of any other file that the game keeps, hidden or not, but the cloud's entry of
    /// the record itself (see `engine::files::linksToOtherFiles` and `engine::files::SecondNames`).
    /// Each name of such a file is left, so that no write of the game's parts them, and the one
    /// left stays left in the next run too. The same holds at each write: a record whose file has
    /// become another's since it was read is not written through, and is named once. A link to a
    /// file elsewhere is read, and written, where it leads. A folder that is a link to another
    /// folder that the game keeps, such as another store's, or to the folder that another link
    /// beside it leads to, is left alike, every record of it absent and none written (see
    /// `engine::files::linkToAnother`).
    std::shared_ptr<Operation> initialize(const std::string& relativeDirectoryPath,
                                          bool useLocalStorage, bool useCloud, bool autoSync);
    bool busy() const { return busy_; }

    /// Leaves an empty file, so that the deletion reaches the cloud.
    void deleteObject(const std::string& name);
    void deleteAll(bool commitToServer);
    /// Forgets the object, its file and its cloud entry. The result tells whether it was there.
    void deletePermanent(const std::string& name,
                         const Callback<void(OperationResult)>& result = {});

    /// Answers whether a merge was started. A cloud entry that does not decode is named in the
    /// log and kept aside in the cloud (see `CloudService::keepAside`), and the local object of
    /// its name, if any, takes its place; where it cannot be kept aside, it is not written over.
    /// An empty entry newer than the local object deletes that, in a line that names it.
    bool syncWithCloud(ResultCallback result, bool commitToServer);
    bool syncWithCloud(bool commitToServer) { return syncWithCloud({}, commitToServer); }
    virtual void sync(ResultCallback result) { syncWithCloud(std::move(result), false); }
    void checkServerChanged(Callback<void(bool)> result);

    void markAsAutoSync();
    void handleError(ErrorType type, Callback<> retry);

    std::string logName() const override;

protected:
    /// An object whose record type only the subclass knows.
    struct Stored {
        std::shared_ptr<void> data;
        DateTime date = minimumDate;
        bool deleted = false;
    };

    /// `written` hears whether the record reached its file, as soon as the storage thread knows.
    /// A store that keeps no files tells it nothing.
    void store(const std::string& name, std::shared_ptr<void> record, Written written = {});
    /// Decodes the bytes of a file or cloud entry, and throws when they are no sound record.
    Stored decode(std::string_view bytes, DateTime date);
    engine::Bytes getBytes(const Stored& object);
    const std::map<std::string, Stored>& stored() const { return fileNames_; }
    /// For an object that reads but turns out to be unfit: forgets it, and keeps its file aside,
    /// on the storage thread after the writes queued before it, where no later write of its name
    /// reaches it. Its cloud entry goes once its file is kept aside. A file that cannot be kept
    /// aside stays as it is, with its cloud entry, and no change of this run reaches it.
    void refuseObject(const std::string& name);

private:
    using CloudEntry = ICloud::NorvakICloudWrapper::FileInfo;
    using LocalSet = std::map<std::string, Stored>;

    virtual std::shared_ptr<void> readRecord(std::istream& stream) = 0;
    virtual void writeRecord(std::ostream& stream, const void* record) = 0;
    virtual Stored mergeRecords(const Stored& local, const Stored& cloud, DateDifference difference,
                                MergeResult& result) = 0;

    std::shared_ptr<Operation> beginLoading();
    void endLoading();
    void initFromFile();
    void readFile(const std::filesystem::path& file);
    /// Whether `other` is the cloud's entry of the record of that name, where the cloud keeps
    /// it in a file on this device.
    std::function<bool(const std::filesystem::path& other)> isOwnEntry(
        const std::string& name) const;
    /// Names a file that is another's, and keeps its name from being written over.
    void leaveUnread(const std::filesystem::path& file, std::string_view why);
    /// Leaves the records of several names read before the walk for second names had ended as
    /// any other: those that are another's go, unread.
    void settleSecondNames();
    void refuseFile(const std::filesystem::path& file, std::string_view failure);
    void queueWrite(const std::string& name, engine::Bytes bytes, DateTime date,
                    Written written = {});

    void initCloud(const std::shared_ptr<Operation>& operation, bool commit);
    void dowloadAllFilesFromDatabase(const std::shared_ptr<Operation>& operation, bool commit);
    void cloudFailed(Operation& operation, ErrorType type, Callback<> retry);
    void commitToServer(const std::shared_ptr<Operation>& operation);
    void mergeCloudFiles(const std::vector<CloudEntry>& entries);
    std::optional<Stored> decodeCloudEntry(const CloudEntry& entry);
    void mergeCloudEntry(const CloudEntry& entry, const Stored& cloud, LocalSet& toUpload);

    std::filesystem::path fullDirectoryPath_;
    std::string cloudTableName_;
    std::map<std::string, Stored> fileNames_;
    /// Records of several names read before the walk for second names had ended, so that the
    /// start waits for no walk of the game's folders, and why each that was refused was. Until the
    /// walk tells whether each is its own, none is kept aside, and none reaches the cloud; each
    /// write of one waits for the walk on the storage thread, and is then made or withheld.
    std::map<std::string, std::optional<std::string>> unsettled_;
    /// Files of the folder that this run could not read, or could not keep aside, and so must not
    /// write over. The storage thread keeps files aside too, and looks them up as each write runs.
    struct Untouchable {
        void add(const std::string& name);
        /// Whether a change to that name must not reach its file. The first one withheld is named.
        bool withholds(const std::string& name, std::string_view store);
        /// Keeps the name from every change from now on, whose first has been named.
        void refuse(const std::string& name);

        std::mutex guard;
        /// True once a change to it has been withheld and named.
        std::map<std::string, bool> names;
    };

    std::shared_ptr<Untouchable> untouchable_ = std::make_shared<Untouchable>();
    /// Cloud entries whose names no object can have, which have been named in this run.
    std::set<std::string> misnamedInCloud_;
    /// The folder could not be listed, or is another's, so any name in it may be a record this
    /// run has not read.
    bool unlisted_ = false;
    DateTime lastMergeTime_ = minimumDate;
    bool useCloud_ = false;
    bool useLocalStorage_ = false;
    bool busy_ = false;
};

}  // namespace quillon::Norvak::Storage
