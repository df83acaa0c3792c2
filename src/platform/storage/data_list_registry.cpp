#include "platform/storage/data_list_registry.hpp"

#include "foundation/actions/wait_sec.hpp"
#include "platform/storage/cloud_bridge.hpp"

namespace quillon::Norvak::Storage {

namespace {

constexpr float retrySecondsWithoutHandler = 2.0f;

}  // namespace

void DataListInternalSingelton::commitAllChangesToServer(Callback<void(bool)> completion) {
    std::erase(autoSyncs_, nullptr);
    if (autoSyncs_.empty()) {
        ICloud::NorvakICloudWrapper::commitChanges(std::move(completion));
        return;
    }
    const auto unanswered = std::make_shared<std::size_t>(autoSyncs_.size());
    for (const Ref<DataList>& store : std::vector(autoSyncs_)) {
        store->sync([unanswered, completion] {
            if (--*unanswered == 0) {
                ICloud::NorvakICloudWrapper::commitChanges(completion);
            }
        });
    }
}

void DataListInternalSingelton::addLoadingNotifier(Callback<> action) {
    if (dataListLoadingCount_ == 0) {
        action();
    } else {
        loadingListeners_.push_back(std::move(action));
    }
}

void DataListInternalSingelton::objectEndLoading() {
    if (--dataListLoadingCount_ == 0) {
        for (const Callback<>& listener : std::exchange(loadingListeners_, {})) {
            listener();
        }
    }
}

void DataListInternalSingelton::showSingleAlert(ErrorType type, Callback<> retry) {
    const bool alreadyShown = callbacks_.contains(type);
    callbacks_[type].push_back(std::move(retry));
    if (alreadyShown) {
        return;
    }
    const Callback<> answered = bind([this, type] { messageArrived(type); });
    if (handler) {
        handler(type, answered);
    } else {
        WaitSec::ExecureDelayed(retrySecondsWithoutHandler, answered);
    }
}

void DataListInternalSingelton::messageArrived(ErrorType type) {
    // Taken out first, so that a retry that fails again gets an alert of its own.
    if (const auto waiting = callbacks_.extract(type)) {
        for (const Callback<>& retry : waiting.mapped()) {
            retry();
        }
    }
}

}  // namespace quillon::Norvak::Storage
