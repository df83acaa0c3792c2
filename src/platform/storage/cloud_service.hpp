#pragma once

#include <filesystem>
#include <optional>

#include "engine/net/binary_io.hpp"
#include "foundation/core.hpp"

namespace quillon::Norvak::ICloud {

/// A cloud save service: tables of named, dated entries. Dates are milliseconds since 1970.
class CloudService {
public:
    /// Told whether the call succeeded. May be empty.
    using Listener = Callback<void(bool)>;

    struct Entry {
        std::string name;
        engine::Bytes bytes;
        std::int64_t dateTime = 0;
    };

    virtual ~CloudService() = default;

    virtual bool isConnected() = 0;
    virtual void downloadAllEntries(Listener listener) = 0;
    virtual std::vector<Entry> getAllObjects(const std::string& table) = 0;
    virtual void saveObject(const std::string& table, const std::string& name,
                            const engine::Bytes& bytes, double date, Listener listener) = 0;
    /// The one call that may come from the storage thread.
    virtual void deleteObject(const std::string& table, const std::string& name,
                              Listener listener) = 0;
    virtual void commitChanges(Listener listener) = 0;
    virtual void requestLastChangeTime(const std::string& table, Listener listener) = 0;
    /// Milliseconds, whatever the name says.
    virtual std::int64_t getLastKnownChangeTime_SecondsSince1970(const std::string& table) = 0;
};

/// A cloud in a folder, with a sub-folder for each table. Without a folder it is not connected.
std::shared_ptr<CloudService> makeFolderCloud(std::filesystem::path folder);

}  // namespace quillon::Norvak::ICloud
