/*
 * Takes a store through one sync with its cloud table: check the account, download all entries,
 * merge them with the records in memory, upload what the cloud lacks or has older, and commit if
 * asked. Each step is started from the callback of the one before, and the shared operation handed
 * along carries the final outcome to the caller. A step that fails either ends the operation with
 * what is stored locally or hands over a retry that resumes at that step. `lastMergeTime_` both
 * spaces the syncs out and decides what counts as a change on the server.
 */
#include "platform/storage/cloud_bridge.hpp"
#include "platform/storage/data_list_registry.hpp"

namespace quillon::Norvak::Storage {

namespace Cloud = ICloud::NorvakICloudWrapper;

namespace {

/// Clocks and file systems disagree by about this much.
constexpr std::chrono::seconds dateTolerance{3};

// Both bounds are strict, so a gap of exactly the tolerance is still similar. With a local date of
// 10:00:00, a cloud date of 10:00:03 gives SimilarDates, and one a millisecond later gives
// CloudIsNewer.
DataList::DateDifference compareDates(DateTime local, DateTime cloud) {
    if (cloud > local + dateTolerance) {
        return DataList::DateDifference::CloudIsNewer;
    }
    return cloud < local - dateTolerance ? DataList::DateDifference::LocalIsNewer
                                         : DataList::DateDifference::SimilarDates;
}

/// The name becomes that of a file, which must lie in the store's folder and not be hidden.
bool isSafeName(const std::string& name) {
    // The length of 3 is spelled out because the set includes a NUL, at which a view made from the
    // plain literal would end.
    return !name.empty() && !name.starts_with('.') &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos;
}

}  // namespace

void DataList::commitAllChangesToServer(Callback<void(bool)> completion) {
    DataListInternalSingelton::Shared().commitAllChangesToServer(std::move(completion));
}

void DataList::handleError(ErrorType type, Callback<> retry) {
    DataListInternalSingelton::Shared().showSingleAlert(type, std::move(retry));
}

// On false, `result` has already been called with the reason. On true, the sync has begun and the
// operation reports its outcome.
bool DataList::syncWithCloud(ResultCallback result, bool commitToServer) {
    if (!useCloud_) {
        result(useLocalStorage_ ? DataListOperationType::CloudFailedButCash
                                : DataListOperationType::Fail);
        return false;
    }
    if (busy_ || utcNow() - lastMergeTime_ < minimumMergeInterval) {
        result(DataListOperationType::TooOfterRequest);
        return false;
    }
    const std::shared_ptr<Operation> operation = beginLoading();
    initCloud(operation, commitToServer);
    operation->setResult(std::move(result));
    return true;
}

void DataList::checkServerChanged(Callback<void(bool)> result) {
    if (!useCloud_) {
        result(false);
        return;
    }
    // `lastMergeTime_` is read when the answer comes, so a merge made in the meantime counts.
    Cloud::RequestLastChangeTime(cloudTableName_, bind([this, result](DateTime changed) {
                                     result(changed > lastMergeTime_);
                                 }));
}

void DataList::initCloud(const std::shared_ptr<Operation>& operation, bool commit) {
    Cloud::CheckAccountStatus(bind([=, this](ICloud::CloudStatus status) {
        if (status == ICloud::CloudStatus::LoggedIn) {
            dowloadAllFilesFromDatabase(operation, commit);
        } else {
            cloudFailed(*operation, ErrorType::Cloud,
                        bind([=, this] { initCloud(operation, commit); }));
        }
    }));
}

void DataList::dowloadAllFilesFromDatabase(const std::shared_ptr<Operation>& operation,
                                           bool commit) {
    // Null entries mean that the download failed. An empty list is a success: the merge then finds
    // nothing to compare and uploads the local records.
    const auto arrived = [=, this](const Cloud::Entries& entries) {
        if (!entries) {
            cloudFailed(*operation, ErrorType::Internet,
                        bind([=, this] { dowloadAllFilesFromDatabase(operation, commit); }));
            return;
        }
        mergeCloudFiles(*entries);
        if (commit) {
            commitToServer(operation);
        } else {
            operation->dataArrived(DataListOperationType::Success);
        }
    };
    Cloud::dowloadAllEntries(cloudTableName_, bind(arrived));
}

// With local storage the operation ends here and the retry is dropped. Without it nothing is
// reported yet: the operation stays open, held by the retry, until a later attempt completes it.
void DataList::cloudFailed(Operation& operation, ErrorType type, Callback<> retry) {
    if (useLocalStorage_) {
        operation.dataArrived(DataListOperationType::CloudFailedButCash);
    } else {
        handleError(type, std::move(retry));
    }
}

void DataList::commitToServer(const std::shared_ptr<Operation>& operation) {
    commitAllChangesToServer(bind([this, operation](bool success) {
        if (success) {
            operation->dataArrived(DataListOperationType::Success);
        } else if (useLocalStorage_) {
            operation->dataArrived(DataListOperationType::CloudFailedButCash);
        } else {
            commitToServer(operation);
        }
    }));
}

void DataList::mergeCloudFiles(const std::vector<CloudEntry>& entries) {
    lastMergeTime_ = utcNow();
    // Starts as a copy of every local record, from which the walk below strikes those the cloud
    // need not receive. It has to be a copy, as merging overwrites `fileNames_` while the local
    // side is still being read from here.
    LocalSet toUpload = fileNames_;
    for (const CloudEntry& entry : entries) {
        // An entry that cannot be decoded but was kept aside leaves the local record in
        // `toUpload`, which then takes its place in the cloud.
        if (const std::optional<Stored> cloud = decodeCloudEntry(entry)) {
            mergeCloudEntry(entry, *cloud, toUpload);
        } else if (isSafeName(entry.name) && !Cloud::keepAside(cloudTableName_, entry.name)) {
            // Still in memory, but not over the entry, which may be all there is of it.
            toUpload.erase(entry.name);
        }
    }
    for (const auto& [name, object] : toUpload) {
        // What may be another's reaches no entry before the walk for second names tells.
        if (unsettled_.contains(name)) {
            continue;
        }
        // Moving the merge time on after the save keeps `checkServerChanged` from taking this
        // store's own upload for news.
        Cloud::saveObject(cloudTableName_, name, getBytes(object), object.date,
                          bind([this] { lastMergeTime_ = utcNow(); }));
        fileNames_[name] = object;
    }
}

std::optional<DataList::Stored> DataList::decodeCloudEntry(const CloudEntry& entry) {
    try {
        if (!isSafeName(entry.name)) {
            // It stays in the cloud, and is named at the first sync only.
            if (!misnamedInCloud_.insert(entry.name).second) {
                return std::nullopt;
            }
            // Thrown only to reach the handler below, which logs it like any other unreadable
            // entry.
            throw engine::ReadError("that is no name for an object");
        }
        return decode(engine::textOf(entry.bytes), entry.dateTime);
    } catch (const std::exception& failure) {
        engine::log::warning("an exception is cought: {} reading from cloud: {} ({})", logName(),
                             entry.name, failure.what());
        return std::nullopt;
    }
}

void DataList::mergeCloudEntry(const CloudEntry& entry, const Stored& cloud, LocalSet& toUpload) {
    // Absence from `toUpload` is taken to mean that the record is new to this device, so the
    // cloud's is adopted with its own bytes and date.
    const auto local = toUpload.find(entry.name);
    if (local == toUpload.end()) {
        fileNames_[entry.name] = cloud;
        queueWrite(entry.name, entry.bytes, entry.dateTime);
        return;
    }
    MergeResult result = MergeResult::DontSave;
    // The result goes into memory whatever the verdict; `result` only decides which side still has
    // to be written.
    const Stored& merged = fileNames_[entry.name] =
        mergeRecords(local->second, cloud, compareDates(local->second.date, cloud.date), result);
    switch (result) {
        case MergeResult::DontSave:
            toUpload.erase(local);
            break;
        case MergeResult::SaveToLocal:
            if (cloud.deleted && !local->second.deleted) {
                engine::log::info(
                    "{} deletes {}, as the cloud's entry of that name is empty and newer than it",
                    logName(), (fullDirectoryPath_ / entry.name).string());
            }
            // Erasing ends the use of `local`, so the log above must read it first.
            toUpload.erase(local);
            queueWrite(entry.name, entry.bytes, entry.dateTime);
            break;
        case MergeResult::SaveToCloud:
            break;
        case MergeResult::SaveToBothPlaces:
            // The upload loop sends what `toUpload` holds and copies it back to memory, so without
            // this the old local record would replace the merged one in both places.
            local->second = merged;
            queueWrite(entry.name, getBytes(merged), merged.date);
            break;
    }
}

}  // namespace quillon::Norvak::Storage
