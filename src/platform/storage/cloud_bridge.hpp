#pragma once

#include "platform/storage/cloud_service.hpp"
#include "platform/storage/date_time.hpp"

namespace quillon::Norvak::ICloud {

enum class CloudStatus { NotChecked, Checking, LoggedIn, NotLoggedIn };

/// The stores' way to the cloud service. All answers but the account's come in a later frame.
namespace NorvakICloudWrapper {

struct FileInfo {
    DateTime dateTime;
    engine::Bytes bytes;  ///< Empty for a deleted object.
    std::string name;
};

using Entries = std::optional<std::vector<FileInfo>>;

inline constexpr DateTime date1970{};

/// Unless another was set, the folder that the launch options name.
CloudService& androidClient();
void setClient(std::shared_ptr<CloudService> client);

bool isCloudEnabled();
void CheckAccountStatus(const Callback<void(CloudStatus)>& result);
/// Answers none when the download failed.
void dowloadAllEntries(const std::string& table, Callback<void(const Entries&)> result);
/// See `CloudService::keepAside`.
bool keepAside(const std::string& table, const std::string& name);
/// A save or a deletion reports that it is over, not whether it worked.
void saveObject(const std::string& table, const std::string& name, const engine::Bytes& bytes,
                DateTime date, Callback<> completion);
void deleteObject(const std::string& table, const std::string& name, Callback<> completion);
void commitChanges(Callback<void(bool)> completion);
/// Answers `date1970` when it cannot be told.
void RequestLastChangeTime(const std::string& table, Callback<void(DateTime)> result);

DateTime toDateFromMillis(std::int64_t milliseconds);
DateTime toDate(double seconds);

int MaxFileSize();
void setMaxFileSize(int size);

}  // namespace NorvakICloudWrapper

}  // namespace quillon::Norvak::ICloud
