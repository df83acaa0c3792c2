#pragma once

#include "platform/storage/data_list_base.hpp"
#include "platform/storage/write_outcome.hpp"

namespace quillon::Norvak::Storage {

/// What the stores have in common: how many are loading, which sync by themselves, and the alerts.
class DataListInternalSingelton : public engine::Object {
public:
    using ErrorType = DataList::ErrorType;

    static DataListInternalSingelton& Shared() {
        return engine::shared<DataListInternalSingelton>();
    }

    void addToAuto(DataList& store) { autoSyncs_.emplace_back(store); }
    void commitAllChangesToServer(Callback<void(bool)> completion);

    void addLoadingNotifier(Callback<> action);
    void objectStartLoading() { ++dataListLoadingCount_; }
    void objectEndLoading();

    /// While an alert of a type is open, further failures only join its retries.
    void showSingleAlert(ErrorType type, Callback<> retry);
    void messageArrived(ErrorType type);

    DataList::ErrorHandler handler;
    Callback<void(const DataList::WriteFailure&)> writeFailureHandler;
    Callback<> allWrittenHandler;
    WriteLedger ledger;

private:
    std::vector<Ref<DataList>> autoSyncs_;
    std::map<ErrorType, std::vector<Callback<>>> callbacks_;
    std::vector<Callback<>> loadingListeners_;
    int dataListLoadingCount_ = 0;
};

}  // namespace quillon::Norvak::Storage
