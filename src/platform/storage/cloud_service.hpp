#pragma once

#include <filesystem>
#include <optional>

#include "engine/net/binary_io.hpp"
#include "foundation/core.hpp"

namespace quillon::Norvak::ICloud {

/// A cloud save service: tables of named, dated entries. Dates are milliseconds since 1970.
///
/// An entry that the service cannot read is left as it is, named, and never written over while the
/// service lasts: saves and deletions of its name fail.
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
    /// The entries that it can read.
    virtual std::vector<Entry> getAllObjects(const std::string& table) = 0;
    /// Moves an entry that the game refuses out of the way of the next save of its name, where it
    /// can still be rescued, and names it. Answers at once, false when it could not: the entry must
    /// then not be written over.
    virtual bool keepAside(const std::string& table, const std::string& name) = 0;
    virtual void saveObject(const std::string& table, const std::string& name,
                            const engine::Bytes& bytes, double date, Listener listener) = 0;
    /// The one call that may come from the storage thread.
    virtual void deleteObject(const std::string& table, const std::string& name,
                              Listener listener) = 0;
    virtual void commitChanges(Listener listener) = 0;
    virtual void requestLastChangeTime(const std::string& table, Listener listener) = 0;
    /// Milliseconds, whatever the name says.
    virtual std::int64_t getLastKnownChangeTime_SecondsSince1970(const std::string& table) = 0;
    /// The file on this device that holds the entry, where the service keeps each in one: the
    /// cloud's copy of a record, which a tool that gives files of the same bytes one file may
    /// have made one with the record's. Empty for a service that keeps none.
    virtual std::filesystem::path fileOf(const std::string& /*table*/,
                                         const std::string& /*name*/) {
        return {};
    }
};

/// A cloud in a folder, with a sub-folder for each table. Without a folder it is not connected.
std::shared_ptr<CloudService> makeFolderCloud(std::filesystem::path folder);

}  // namespace quillon::Norvak::ICloud
