#pragma once

#include "platform/storage/data_list_base.hpp"

namespace quillon::Norvak::Threading {
class EventQueue;
}

namespace quillon::Norvak::Storage {

/// The highest number of a save whose first report has been made, from any thread.
class SavesTried {
public:
    void raise(std::uint64_t save) {
        const std::scoped_lock lock(guard_);
        highest_ = std::max(highest_, save);
    }
    std::uint64_t highest() const {
        const std::scoped_lock lock(guard_);
        return highest_;
    }

private:
    mutable std::mutex guard_;
    std::uint64_t highest_ = 0;
};

/// How the saves of every store went, applied on the main thread in the order they were queued,
/// whatever order the event queue hands the reports over in. It knows which files hold less than
/// was saved to them, and says when none does any more.
class WriteLedger {
public:
    /// Numbers a save as it is queued.
    std::uint64_t issue() { return ++issued_; }

    /// The first report of a save: it landed, or `failure` says why not.
    void report(std::uint64_t save, std::string file, DataList::Written written,
                std::optional<DataList::WriteFailure> failure);
    /// A save that failed has been written since, its bytes owed until then, once the save
    /// numbered `after` had been tried: it is applied after that one's report.
    void reportLanded(std::uint64_t save, std::uint64_t after, std::string file,
                      DataList::Written written);
    const std::shared_ptr<SavesTried>& tried() const { return tried_; }

    /// Files whose last save has not reached them, by the number of that save.
    const std::map<std::string, std::uint64_t>& unwritten() const { return unwritten_; }

private:
    struct Report {
        std::uint64_t save = 0;
        std::string file;
        DataList::Written written;
        std::optional<DataList::WriteFailure> failure;
    };

    void applyWaiting();
    void apply(const Report& report);
    void written(std::uint64_t save, const std::string& file);

    std::uint64_t issued_ = 0;
    std::uint64_t applied_ = 0;
    std::map<std::uint64_t, Report> waiting_;
    /// Late landings, by the save after which each is applied, and then by their own.
    std::map<std::pair<std::uint64_t, std::uint64_t>, Report> landedLater_;
    std::shared_ptr<SavesTried> tried_ = std::make_shared<SavesTried>();
    std::map<std::string, std::uint64_t> unwritten_;
};

/// How one save of a record went, told to the ledger on the main thread in a later pass of its
/// event queue: to whoever saved the record, and, when it failed, to the handler of failed
/// writes. It is made on the main thread, as the save is queued, and reported from any thread:
/// once as the write is tried, and once more should the write, owed, land later. A save that is
/// never tried is reported as failed once the last copy of its outcome is gone, so that the saves
/// after it are not held back for ever.
class WriteOutcome {
public:
    WriteOutcome(std::filesystem::path file, std::string store, DataList::Written written);

    const std::filesystem::path& file() const { return ticket_->file; }

    void succeeded() const;
    void failed(DataList::WriteFailure failure) const;
    /// After `failed`: the owed bytes have reached the file.
    void landedLater() const;

private:
    struct Ticket {
        ~Ticket();
        void tell(std::optional<DataList::WriteFailure> failure);

        std::shared_ptr<Threading::EventQueue> queue;
        std::shared_ptr<SavesTried> tried;
        std::uint64_t save = 0;
        std::filesystem::path file;
        std::string store;
        DataList::Written written;
        std::atomic<bool> told = false;
    };

    std::shared_ptr<Ticket> ticket_;
};

/// Why one go at a write did not land. A refusal of the system's is logged; one of the game's own
/// has been named already.
struct WriteRefusal {
    DataList::WriteFailure failure;
    bool bySystem = false;
};

/// One go at a write, on the storage thread: none, should it land.
using WriteAttempt = std::function<std::optional<WriteRefusal>()>;

/// Runs `write`, which writes `file` of `store`, and answers why the system refused it, if it did:
/// owed but where the hidden file of the write is another's, which no later go gets past.
std::optional<WriteRefusal> refusalOf(std::string_view store, const std::filesystem::path& file,
                                      const std::function<void()>& write);

/// Makes the write on the storage thread, tells `outcome` how it went, and where the system
/// refused it and a later go may land (`WriteFailure::owed`), owes it (see `OwedWrites`) until it
/// lands or a later write of the same file does. From the main thread, as `outcome` is made.
void queueOwedWrite(WriteAttempt attempt, WriteOutcome outcome);

}  // namespace quillon::Norvak::Storage
