#pragma once

#include "platform/storage/data_list_base.hpp"

namespace quillon::Norvak::Threading {
class EventQueue;
}

namespace quillon::Norvak::Storage {

/// How one save of a record went, told on the main thread in a later pass of its event queue: to
/// whoever saved the record, and, when it failed, to the handler of failed writes. It is made on
/// the main thread, as the save is queued, and reported once, from the storage thread.
class WriteOutcome {
public:
    explicit WriteOutcome(DataList::Written written);

    void succeeded() const;
    void failed(DataList::WriteFailure failure) const;

private:
    void tell(bool done, DataList::WriteFailure failure) const;

    /// None when nobody listens.
    std::shared_ptr<Threading::EventQueue> queue_;
    DataList::Written written_;
};

}  // namespace quillon::Norvak::Storage
