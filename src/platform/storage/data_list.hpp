#pragma once

#include "platform/storage/data_list_base.hpp"

namespace quillon::Norvak::Storage {

/// A store of records of one type, which a subclass says how to read and write.
///
/// Records are handed out as they are stored, not as copies. A change to one reaches its file when
/// it is saved again.
template <class T>
class DataListOf : public DataList {
public:
    struct fileInfo {
        std::shared_ptr<T> data;  ///< None for a deleted object.
        DateTime date = minimumDate;
        bool deleted = false;
    };

    std::shared_ptr<T> getObject(const std::string& name, std::shared_ptr<T> fallback = {}) const {
        DateTime date;
        return getObject(name, std::move(fallback), date);
    }

    std::shared_ptr<T> getObject(const std::string& name, std::shared_ptr<T> fallback,
                                 DateTime& date) const {
        const auto found = stored().find(name);
        const fileInfo info = found == stored().end() ? fileInfo{} : typed(found->second);
        date = info.date;
        return info.data ? info.data : fallback;
    }

    /// `written` hears whether it reached its file.
    void saveObject(const std::string& name, std::shared_ptr<T> record, Written written = {}) {
        store(name, std::move(record), std::move(written));
    }

    /// Deleted objects included.
    std::vector<std::pair<std::string, fileInfo>> getAllFileInfos() const {
        std::vector<std::pair<std::string, fileInfo>> infos;
        for (const auto& [name, object] : stored()) {
            infos.emplace_back(name, typed(object));
        }
        return infos;
    }

    std::vector<std::shared_ptr<T>> getAllObjects() const {
        std::vector<std::shared_ptr<T>> records;
        for (const auto& [name, object] : stored()) {
            if (!object.deleted) {
                records.push_back(typed(object).data);
            }
        }
        return records;
    }

    /// Which of two copies to keep, and where to save it. By default the newer one wins.
    virtual fileInfo mergeItem(const fileInfo& local, const fileInfo& cloud,
                               DateDifference difference, MergeResult& result) {
        result = static_cast<MergeResult>(difference);
        return difference == DateDifference::CloudIsNewer ? cloud : local;
    }

    /// Throws, or answers none, when the bytes do not decode.
    virtual std::shared_ptr<T> read(std::istream& stream) = 0;
    virtual void write(std::ostream& stream, const T& record) = 0;

    /// Encodes a record, and names it in the log should that fail.
    engine::Bytes _getBytesSafeTest(std::shared_ptr<T> record, const std::string& name) {
        try {
            return getBytes({std::move(record)});
        } catch (const std::exception&) {
            engine::log::info("{} {}", name, logName());
            throw;
        }
    }

private:
    static fileInfo typed(const Stored& object) {
        return {std::static_pointer_cast<T>(object.data), object.date, object.deleted};
    }

    std::shared_ptr<void> readRecord(std::istream& stream) final { return read(stream); }

    void writeRecord(std::ostream& stream, const void* record) final {
        write(stream, *static_cast<const T*>(record));
    }

    Stored mergeRecords(const Stored& local, const Stored& cloud, DateDifference difference,
                        MergeResult& result) final {
        const fileInfo kept = mergeItem(typed(local), typed(cloud), difference, result);
        return {kept.data, kept.date, kept.deleted};
    }
};

/// A store whose records are the bytes of its files.
class RawDataList : public DataListOf<engine::Bytes> {
public:
    std::shared_ptr<engine::Bytes> read(std::istream& stream) override;
    void write(std::ostream& stream, const engine::Bytes& record) override;
};

}  // namespace quillon::Norvak::Storage
