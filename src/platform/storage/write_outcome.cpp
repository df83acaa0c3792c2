#include "platform/storage/write_outcome.hpp"

#include "platform/storage/data_list_registry.hpp"
#include "platform/storage/event_queue.hpp"

namespace quillon::Norvak::Storage {

WriteOutcome::WriteOutcome(DataList::Written written) : written_(std::move(written)) {
    if (written_ || DataListInternalSingelton::Shared().writeFailureHandler) {
        queue_ = Threading::MainEventQueueHandler::Shared()->Queue();
    }
}

void WriteOutcome::succeeded() const {
    tell(true, {});
}

void WriteOutcome::failed(DataList::WriteFailure failure) const {
    tell(false, std::move(failure));
}

void WriteOutcome::tell(bool done, DataList::WriteFailure failure) const {
    if (!queue_) {
        return;
    }
    // The handler is looked up as the report arrives, on the main thread that owns it.
    queue_->post([done, written = written_, failure = std::move(failure)] {
        if (!done) {
            DataListInternalSingelton::Shared().writeFailureHandler(failure);
        }
        written(done);
    });
}

}  // namespace quillon::Norvak::Storage
