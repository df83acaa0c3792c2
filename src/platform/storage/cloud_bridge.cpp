/*
 * Hands the stores' requests to one shared `CloudService`, which `setClient` can replace, and
 * translates between its milliseconds and `DateTime`. Completions are wrapped in `onMainThread`
 * before the service gets them, so a store's callback need not care which thread the service
 * answers on.
 */
#include "platform/storage/cloud_bridge.hpp"

#include "engine/runtime/runtime.hpp"
#include "platform/storage/event_queue.hpp"

namespace quillon::Norvak::ICloud::NorvakICloudWrapper {

namespace {

using Threading::onMainThread;

struct Bridge {
    std::shared_ptr<CloudService> client = makeFolderCloud(engine::launchOptions().cloudDir);
    int maxFileSize = 131072;
};

}  // namespace

CloudService& androidClient() {
    return *engine::shared<Bridge>().client;
}

void setClient(std::shared_ptr<CloudService> client) {
    engine::shared<Bridge>().client = std::move(client);
}

bool isCloudEnabled() {
    return true;
}

void CheckAccountStatus(const Callback<void(CloudStatus)>& result) {
    // Answered within the call, and with two of the states only: `NotChecked` and `Checking` do
    // not come from here.
    result(androidClient().isConnected() ? CloudStatus::LoggedIn : CloudStatus::NotLoggedIn);
}

void dowloadAllEntries(const std::string& table, Callback<void(const Entries&)> result) {
    androidClient().downloadAllEntries(onMainThread([table, result](bool success) {
        Entries entries;
        if (success) {
            // Tells an empty table from a failed download: the first answers an empty list, the
            // second none.
            entries.emplace();
            for (CloudService::Entry& entry : androidClient().getAllObjects(table)) {
                entries->push_back({toDateFromMillis(entry.dateTime), std::move(entry.bytes),
                                    std::move(entry.name)});
            }
        }
        result(entries);
    }));
}

bool keepAside(const std::string& table, const std::string& name) {
    return androidClient().keepAside(table, name);
}

void saveObject(const std::string& table, const std::string& name, const engine::Bytes& bytes,
                DateTime date, Callback<> completion) {
    // The service expects milliseconds and the raw count is passed on, so this relies on
    // `DateTime` ticking in milliseconds.
    androidClient().saveObject(table, name, bytes, static_cast<double>((date - date1970).count()),
                               onMainThread(std::move(completion)));
}

void deleteObject(const std::string& table, const std::string& name, Callback<> completion) {
    androidClient().deleteObject(table, name, onMainThread(std::move(completion)));
}

void commitChanges(Callback<void(bool)> completion) {
    androidClient().commitChanges(onMainThread(std::move(completion)));
}

void RequestLastChangeTime(const std::string& table, Callback<void(DateTime)> result) {
    androidClient().requestLastChangeTime(
        table, onMainThread([table, result](bool success) {
            // The service's time is read only after it reports success; a failure gives the
            // earliest date a caller has to expect.
            result(success ? toDateFromMillis(
                                 androidClient().getLastKnownChangeTime_SecondsSince1970(table))
                           : date1970);
        }));
}

DateTime toDateFromMillis(std::int64_t milliseconds) {
    return date1970 + std::chrono::milliseconds(milliseconds);
}

DateTime toDate(double seconds) {
    // Rounds to the nearest millisecond instead of cutting off: 0.0016 seconds become 2
    // milliseconds, not 1.
    return toDateFromMillis(std::llround(seconds * 1000.0));
}

int MaxFileSize() {
    return engine::shared<Bridge>().maxFileSize;
}

void setMaxFileSize(int size) {
    engine::shared<Bridge>().maxFileSize = size;
}

}  // namespace quillon::Norvak::ICloud::NorvakICloudWrapper
