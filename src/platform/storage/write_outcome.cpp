#include "platform/storage/write_outcome.hpp"

#include "platform/storage/data_list_registry.hpp"
#include "platform/storage/event_queue.hpp"

namespace quillon::Norvak::Storage {

WriteOutcome::WriteOutcome(DataList::Written written, std::string store, std::filesystem::path file)
    : written_(std::move(written)), store_(std::move(store)), file_(std::move(file)) {
    if (written_ || DataListInternalSingelton::Shared().writeFailureHandler) {
        queue_ = Threading::MainEventQueueHandler::Shared()->Queue();
    }
}

void WriteOutcome::succeeded() const {
    tell(true, {});
}

void WriteOutcome::failed(std::string reason) const {
    tell(false, std::move(reason));
}

void WriteOutcome::tell(bool done, std::string reason) const {
    if (!queue_) {
        return;
    }
    // The handler is looked up as the report arrives, on the main thread that owns it.
    queue_->post([done, written = written_,
                  failure = DataList::WriteFailure{store_, file_, std::move(reason)}] {
        if (!done) {
            DataListInternalSingelton::Shared().writeFailureHandler(failure);
        }
        written(done);
    });
}

}  // namespace quillon::Norvak::Storage
