/*
 * Carries the result of each save from the storage thread to a ledger on the main thread. An
 * outcome takes its number as the save is queued; once the write is tried, its first report is
 * posted to the main event queue, and the ledger holds it until every lower number has been
 * applied. A write that may still land is kept for another go, and its late landing is applied
 * after the saves tried before it. The ledger itself has no lock, as the reports reach it through
 * that queue; `SavesTried` has one, because the storage thread uses it directly.
 */
#include "platform/storage/write_outcome.hpp"

#include "engine/runtime/files/errors.hpp"
#include "platform/storage/data_list_registry.hpp"
#include "platform/storage/event_queue.hpp"
#include "platform/storage/storage_thread.hpp"

namespace quillon::Norvak::Storage {

void WriteLedger::report(std::uint64_t save, std::string file, DataList::Written written,
                         std::optional<DataList::WriteFailure> failure) {
    waiting_[save] = {save, std::move(file), std::move(written), std::move(failure)};
    applyWaiting();
}

void WriteLedger::reportLanded(std::uint64_t save, std::uint64_t after, std::string file,
                               DataList::Written written) {
    landedLater_[{after, save}] = {save, std::move(file), std::move(written), std::nullopt};
    applyWaiting();
}

// Each report applied may free the next one or a late landing, hence the loop. With 4 applied,
// report 6 waits; when 5 arrives, both are applied in this one call.
void WriteLedger::applyWaiting() {
    while (true) {
        if (const auto next = waiting_.find(applied_ + 1); next != waiting_.end()) {
            // Taken out and counted before the handlers run, so that the same report is not found
            // again should one of them lead back here.
            const auto taken = waiting_.extract(next);
            ++applied_;
            apply(taken.mapped());
        } else if (!landedLater_.empty() && landedLater_.begin()->first.first <= applied_) {
            // The map is ordered by the save to wait for, so if the first landing is not due, none
            // is.
            const auto taken = landedLater_.extract(landedLater_.begin());
            written(taken.mapped().save, taken.mapped().file);
            taken.mapped().written(true);
        } else {
            return;
        }
    }
}

void WriteLedger::apply(const Report& report) {
    if (!report.failure) {
        // The ledger is brought up to date before the saver is told, so that a look at `unwritten`
        // from the callback already counts this save.
        written(report.save, report.file);
        report.written(true);
        return;
    }
    // First reports are applied in rising order, so this replaces an older failure of the file
    // with the newer one.
    unwritten_[report.file] = report.save;
    if (const auto& handler = DataListInternalSingelton::Shared().writeFailureHandler) {
        handler(*report.failure);
    }
    report.written(false);
}

void WriteLedger::written(std::uint64_t save, const std::string& file) {
    // A later save of the file that failed still leaves it behind.
    const auto found = unwritten_.find(file);
    // With save 7 noted as failed, a landing of 5 changes nothing, while 7 or 8 clears the file. A
    // file with no failure noted also ends here, so ordinary saves do not call the handler below.
    if (found == unwritten_.end() || found->second > save) {
        return;
    }
    unwritten_.erase(found);
    if (unwritten_.empty()) {
        DataListInternalSingelton::Shared().allWrittenHandler();
    }
}

WriteOutcome::WriteOutcome(std::filesystem::path file, std::string store, DataList::Written written)
    : ticket_(std::make_shared<Ticket>()) {
    // The queue and the counter are fetched here, on the main thread, so that telling the result
    // from another thread need not touch the ledger.
    WriteLedger& ledger = DataListInternalSingelton::Shared().ledger;
    ticket_->queue = Threading::MainEventQueueHandler::Shared()->Queue();
    ticket_->tried = ledger.tried();
    ticket_->save = ledger.issue();
    ticket_->file = std::move(file);
    ticket_->store = std::move(store);
    ticket_->written = std::move(written);
}

void WriteOutcome::succeeded() const {
    ticket_->tell(std::nullopt);
}

void WriteOutcome::failed(DataList::WriteFailure failure) const {
    ticket_->tell(std::move(failure));
}

// The highest number is read now, at the landing, and not when the posted action runs. If save 3
// failed and 4 and 5 have been tried since, the landing is applied after 5.
void WriteOutcome::landedLater() const {
    // Told after every save whose write was tried before this landing.
    ticket_->queue->post([save = ticket_->save, after = ticket_->tried->highest(),
                          file = ticket_->file.string(), written = ticket_->written] {
        DataListInternalSingelton::Shared().ledger.reportLanded(save, after, file, written);
    });
}

WriteOutcome::Ticket::~Ticket() {
    if (!told) {
        tell(DataList::WriteFailure{store, file, "it was never written"});
    }
}

void WriteOutcome::Ticket::tell(std::optional<DataList::WriteFailure> failure) {
    // The exchange lets one caller through, even if two threads report at once; later reports are
    // dropped.
    if (told.exchange(true)) {
        return;
    }
    // Raised before the report is posted, so that a landing which follows counts this save as
    // tried. The action below copies the members instead of holding the ticket, which may be in
    // its destructor.
    tried->raise(save);
    // The handler is looked up as the report arrives, on the main thread that owns it.
    queue->post(
        [save = save, file = file.string(), written = written, failure = std::move(failure)] {
            DataListInternalSingelton::Shared().ledger.report(save, file, written, failure);
        });
}

std::optional<WriteRefusal> refusalOf(std::string_view store, const std::filesystem::path& file,
                                      const std::function<void()>& write) {
    try {
        // `std::system_error` derives from `std::exception`, so its handler has to come first, or
        // the code that decides `owed` would not be looked at.
        write();
    } catch (const std::system_error& failure) {
        const bool owed = failure.code() != engine::files::partialTaken();
        return WriteRefusal{{std::string(store), file, failure.what(), owed}, true};
    } catch (const std::exception& failure) {
        return WriteRefusal{{std::string(store), file, failure.what(), true}, true};
    }
    return std::nullopt;
}

void queueOwedWrite(WriteAttempt attempt, WriteOutcome outcome) {
    DataListThread::AddAction([attempt = std::move(attempt),
                               owed = DataListThread::shared()->owedWrites(),
                               outcome = std::move(outcome)] {
        const std::string key = outcome.file().string();
        const std::optional<WriteRefusal> refusal = attempt();
        if (!refusal) {
            outcome.succeeded();
            owed->landed(key);
            return;
        }
        // Told before the write is owed: the save then counts as tried, and a late landing is
        // applied after its failure.
        outcome.failed(refusal->failure);
        // The attempt gets a plain pointer to the list, since a shared one would make the list
        // keep itself alive.
        if (refusal->failure.owed) {
            // The list owns the attempt, and so outlives it.
            owed->owe(key, [attempt, outcome, key, owedWrites = owed.get()] {
                const std::optional<WriteRefusal> again = attempt();
                if (!again) {
                    engine::log::info("{} is written, now that its folder takes it again", key);
                    outcome.landedLater();
                } else if (!again->failure.owed) {
                    owedWrites->lose(key);
                }
                // True once there is nothing left to try: the write landed, or was refused for
                // good.
                return !again || !again->failure.owed;
            });
        } else {
            owed->settle(key);
            owed->lose(key);
        }
        // Throwing ends the action, so it comes after everything has been told and noted.
        if (refusal->bySystem) {
            throw std::runtime_error(refusal->failure.reason);  // The storage thread names it.
        }
    });
}

}  // namespace quillon::Norvak::Storage
