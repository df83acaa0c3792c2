#include "engine/net/web_request.hpp"
#include "engine/runtime/files.hpp"
#include "platform/storage/cloud_service.hpp"
#include "platform/storage/data_list_base.hpp"
#include "platform/storage/date_time.hpp"

namespace quillon::Norvak::ICloud {

namespace {

namespace fs = std::filesystem;

/// Any name is a plain file name once it is percent-encoded. Files that start with "." are skipped.
std::string toFileName(const std::string& name) {
    const std::string escaped = engine::escapeUrl(name);
    return escaped.starts_with('.') ? "%2E" + escaped.substr(1) : escaped;
}

class FolderCloud : public CloudService {
public:
    explicit FolderCloud(fs::path folder) : folder_(std::move(folder)) {}

    bool isConnected() override { return !folder_.empty(); }

    void downloadAllEntries(Listener listener) override {
        attempt(listener, [this] { fs::create_directories(folder_); });
    }

    std::vector<Entry> getAllObjects(const std::string& table) override {
        std::vector<Entry> entries;
        for (const fs::path& file : filesOf(table)) {
            const auto content = engine::files::read(file, Storage::DataList::recordCeiling);
            if (!content) {
                engine::log::warning(
                    "cloud folder: {} cannot be read, or holds more than the {} bytes of a record",
                    file.string(), Storage::DataList::recordCeiling);
                continue;
            }
            entries.push_back({engine::unescapeUrl(file.filename().string()),
                               engine::Bytes(content->begin(), content->end()),
                               lastWriteTime(file).time_since_epoch().count()});
        }
        return entries;
    }

    void saveObject(const std::string& table, const std::string& name, const engine::Bytes& bytes,
                    double date, Listener listener) override {
        attempt(listener, [&] {
            const fs::path file = folderOf(table) / toFileName(name);
            engine::files::writeAtomically(file, engine::textOf(bytes));
            setLastWriteTime(file, DateTime(std::chrono::milliseconds(std::llround(date))));
        });
    }

    void deleteObject(const std::string& table, const std::string& name,
                      Listener listener) override {
        attempt(listener, [&] { fs::remove(folderOf(table) / toFileName(name)); });
    }

    /// Every change is in the folder already.
    void commitChanges(Listener listener) override { listener(isConnected()); }

    void requestLastChangeTime(const std::string&, Listener listener) override {
        listener(isConnected());
    }

    std::int64_t getLastKnownChangeTime_SecondsSince1970(const std::string& table) override {
        std::error_code missing;
        return fs::exists(folderOf(table), missing)
                   ? lastWriteTime(folderOf(table)).time_since_epoch().count()
                   : 0;
    }

private:
    fs::path folderOf(const std::string& table) const { return folder_ / toFileName(table); }

    std::vector<fs::path> filesOf(const std::string& table) const {
        std::vector<fs::path> files;
        std::error_code missing;
        for (const auto& entry : fs::directory_iterator(folderOf(table), missing)) {
            if (entry.is_regular_file() && !entry.path().filename().string().starts_with('.')) {
                files.push_back(entry.path());
            }
        }
        std::ranges::sort(files);
        return files;
    }

    void attempt(const Listener& listener, engine::FunctionRef<void()> work) {
        bool succeeded = false;
        try {
            if (isConnected()) {
                work();
                succeeded = true;
            }
        } catch (const std::exception& failure) {
            engine::log::warning("cloud folder: {}", failure.what());
        }
        listener(succeeded);
    }

    const fs::path folder_;
};

}  // namespace

std::shared_ptr<CloudService> makeFolderCloud(std::filesystem::path folder) {
    return std::make_shared<FolderCloud>(std::move(folder));
}

}  // namespace quillon::Norvak::ICloud
