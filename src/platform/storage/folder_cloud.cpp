#include <mutex>
#include <set>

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
        attempt(listener, {}, [this] { fs::create_directories(folder_); });
    }

    /// A file that is left alone, or spells a name otherwise, was named at the first sync of this
    /// run that met it, and is passed over without a word at the later ones.
    std::vector<Entry> getAllObjects(const std::string& table) override {
        std::vector<Entry> entries;
        const std::vector<fs::path> files = filesOf(table);
        const std::map<fs::path, std::string> astray =
            engine::files::linksToOtherFiles(folderOf(table), files, {folder_});
        for (const fs::path& file : files) {
            if (wasNamed(file)) {
                continue;
            }
            const std::string name = engine::unescapeUrl(file.filename().string());
            if (toFileName(name) != file.filename()) {
                // Another spelling of a name, whose entry is another file: neither is the other.
                engine::log::warning(
                    "cloud folder: {} is not read, as the entry of its name is {}, and it is left "
                    "as it is",
                    file.string(), toFileName(name));
                const std::scoped_lock lock(mutex_);
                misspelt_.insert(file);
                continue;
            }
            if (leadsOut(file)) {
                continue;
            }
            if (const auto found = astray.find(file); found != astray.end()) {
                leaveAloneNamed(file, found->second);
                continue;
            }
            const engine::files::Reading reading =
                engine::files::readUpTo(file, Storage::DataList::recordCeiling);
            std::error_code undated;
            const DateTime date = lastWriteTime(file, undated);
            if (reading.failure) {
                leaveAloneNamed(file,
                                fmt::format("cannot be read ({})", reading.failure.message()));
            } else if (const std::optional<std::string> why =
                           reading.sharedFile
                               ? engine::files::secondNameOf(
                                     file,
                                     engine::files::secondNames().of(file, *reading.sharedFile),
                                     isOwnRecord(table, name))
                               : std::nullopt) {
                // As a record's, each name of the file is left, so that no write parts them.
                leaveAloneNamed(file, *why);
            } else if (reading.oversized) {
                engine::log::warning(
                    "cloud folder: {} holds {} bytes, more than the {} of a record", file.string(),
                    *reading.oversized, Storage::DataList::recordCeiling);
                keepFileAside(file);
            } else if (reading.bytes && undated) {
                engine::log::warning("cloud folder: {} bears no date that can be told ({})",
                                     file.string(), undated.message());
                keepFileAside(file);
            } else if (reading.bytes) {
                engine::files::secondNames().know(file, *reading.identity);
                entries.push_back({name,
                                   engine::Bytes(reading.bytes->begin(), reading.bytes->end()),
                                   date.time_since_epoch().count()});
            }
        }
        return entries;
    }

    bool keepAside(const std::string& table, const std::string& name) override {
        return keepFileAside(folderOf(table) / toFileName(name));
    }

    void saveObject(const std::string& table, const std::string& name, const engine::Bytes& bytes,
                    double date, Listener listener) override {
        const fs::path file = folderOf(table) / toFileName(name);
        if (isLeftAlone(file) ||
            engine::files::withholdsWrite(
                file, fmt::format("cloud folder: a change to {} of {}", name, table),
                isOwnRecord(table, name))) {
            withhold(file);
            listener(false);
            return;
        }
        attempt(listener, file, [&] {
            engine::files::writeAtomically(file, engine::textOf(bytes));
            setLastWriteTime(file, DateTime(std::chrono::milliseconds(std::llround(date))));
        });
    }

    void deleteObject(const std::string& table, const std::string& name,
                      Listener listener) override {
        const fs::path file = folderOf(table) / toFileName(name);
        attempt(listener, file, [&] { fs::remove(file); });
    }

    fs::path fileOf(const std::string& table, const std::string& name) override {
        return folder_.empty() ? fs::path() : folderOf(table) / toFileName(name);
    }

    /// Every change is in the folder already.
    void commitChanges(Listener listener) override { listener(isConnected()); }

    void requestLastChangeTime(const std::string&, Listener listener) override {
        listener(isConnected());
    }

    std::int64_t getLastKnownChangeTime_SecondsSince1970(const std::string& table) override {
        std::error_code unknown;
        const DateTime changed = lastWriteTime(folderOf(table), unknown);
        return unknown ? 0 : changed.time_since_epoch().count();
    }

private:
    fs::path folderOf(const std::string& table) const { return folder_ / toFileName(table); }

    /// What the table's folder holds but for hidden files. A folder there stands in an entry's
    /// place, and is named as one that cannot be read, so that no save tries to write over it.
    std::vector<fs::path> filesOf(const std::string& table) {
        const fs::path folder = folderOf(table);
        std::vector<fs::path> files;
        if (tableLeadsAway(folder)) {
            return files;
        }
        std::error_code error;
        for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
             entry.increment(error)) {
            if (!entry->path().filename().string().starts_with('.')) {
                files.push_back(entry->path());
            } else if (const std::optional<fs::path> written =
                           engine::files::unfinishedWriteOf(entry->path())) {
                // Each copy's writes have hidden files of their own, so none of these is another
                // copy's write under way: each is cleared by its age alone.
                clearIfUnfinished(entry->path(), *written);
            }
        }
        if (error && error != std::errc::no_such_file_or_directory && !wasNamed(folder)) {
            engine::log::warning(
                "cloud folder: cannot open {} ({}): what it holds is left as it is, and not "
                "written over while the game runs",
                folder.string(), error.message());
            leaveAlone(folder);
        }
        std::ranges::sort(files);
        return files;
    }

    static void clearIfUnfinished(const fs::path& partial, const fs::path& file) {
        if (engine::files::removeUnfinishedWrite(partial, file,
                                                 Storage::DataList::unfinishedWriteAge)) {
            engine::log::info("cloud folder: removed {}, which a write that was cut short left",
                              partial.string());
        }
    }

    bool keepFileAside(const fs::path& file) {
        std::error_code whyNot;
        if (const std::optional<fs::path> copy =
                engine::files::keepAside(file, whyNot, Storage::DataList::isRecordDocument)) {
            engine::log::info("cloud folder: {} is kept aside as {}", file.string(),
                              copy->filename().string());
            return true;
        }
        engine::log::warning(
            "cloud folder: {} cannot be kept aside ({}): it stays where it is, and is not written "
            "over while the game runs",
            file.string(), whyNot.message());
        leaveAlone(file);
        return false;
    }

    /// For a write to a name that no sync of this run has met: one that leads out of the cloud
    /// folder, or to another entry of its table, is named then.
    bool leadsAstrayUnread(const fs::path& file) {
        return (leadsOut(file) || tableLeadsAway(file.parent_path()) ||
                leadsToAnotherEntry(file)) &&
               isLeftAlone(file);
    }

    /// Whether `other` is the device's record of the entry, which is the entry itself in another
    /// place: a tool that gives files of the same bytes one file may have made one of the two.
    static engine::files::IsOwnName isOwnRecord(const std::string& table, const std::string& name) {
        return [table, name](const fs::path& other) {
            std::error_code unknown;
            const fs::path data = fs::weakly_canonical(engine::files::dataDir(), unknown);
            const fs::path folder =
                fs::weakly_canonical(other.parent_path(), unknown).lexically_relative(data);
            return other.filename() == name && !folder.empty() && *folder.begin() != ".." &&
                   Storage::DataList::cloudTableOf(folder.generic_string()) == table;
        };
    }

    /// Whether the table's folder links to another folder of the cloud folder, such as another
    /// table's, whose entries this table would take for its own, refuse and keep aside, and write
    /// over. Such a folder is named, and left alone with all that it holds.
    bool tableLeadsAway(const fs::path& folder) {
        const std::optional<std::string> why = engine::files::linkToAnother(folder, {folder_});
        if (why && !wasNamed(folder)) {
            leaveAloneNamed(folder, *why);
        }
        return why.has_value();
    }

    /// Whether the file links to another file of its table's folder: what is written to it would
    /// land on another entry, or on a copy kept aside. Such a file is named, and left alone.
    bool leadsToAnotherEntry(const fs::path& file) {
        const std::map<fs::path, std::string> astray =
            engine::files::linksToOtherFiles(file.parent_path(), {file}, {folder_});
        if (astray.empty()) {
            return false;
        }
        leaveAloneNamed(file, astray.begin()->second);
        return true;
    }

    /// Whether the file, or the folder that holds it, links out of the cloud folder, as into a
    /// save folder: what is written to the entry would land on a file of another name there, such
    /// as a record of the device's own. Such a file is named, and left alone for the run.
    bool leadsOut(const fs::path& file) {
        std::error_code unknown;
        const fs::path cloud = fs::weakly_canonical(folder_, unknown);
        const fs::path target = fs::weakly_canonical(file, unknown);
        if (unknown || cloud.empty()) {
            return false;
        }
        const fs::path inside = target.lexically_relative(cloud);
        if (!inside.empty() && *inside.begin() != "..") {
            return false;
        }
        leaveAloneNamed(file, fmt::format("leads to {}, out of the cloud folder", target.string()));
        return true;
    }

    /// Names what is wrong with the file, and leaves it alone for the run.
    void leaveAloneNamed(const fs::path& file, std::string_view fault) {
        engine::log::warning(
            "cloud folder: {} {}: it is left as it is, and not written over while the game runs",
            file.string(), fault);
        leaveAlone(file);
    }

    void leaveAlone(const fs::path& file) {
        const std::scoped_lock lock(mutex_);
        leftAlone_.try_emplace(file, false);
    }

    /// Leaves the file alone, where the change withheld from it has been named.
    void withhold(const fs::path& file) {
        const std::scoped_lock lock(mutex_);
        leftAlone_[file] = true;
    }

    /// Whether a fault of the file has been named in this run.
    bool wasNamed(const fs::path& file) {
        const std::scoped_lock lock(mutex_);
        return leftAlone_.contains(file) || misspelt_.contains(file);
    }

    /// Whether the file is one that must not be written over, which is named at the first change
    /// withheld from it.
    bool isLeftAlone(const fs::path& file) {
        const std::scoped_lock lock(mutex_);
        for (const fs::path& guarded : {file, file.parent_path()}) {
            if (const auto found = leftAlone_.find(guarded); found != leftAlone_.end()) {
                if (!std::exchange(found->second, true)) {
                    engine::log::warning(
                        "cloud folder: a change to {} is not made: it was neither read nor kept "
                        "aside, and is not written over",
                        file.string());
                }
                return true;
            }
        }
        return false;
    }

    /// Fails without working on a file that is left alone.
    void attempt(const Listener& listener, const fs::path& file, engine::FunctionRef<void()> work) {
        bool succeeded = false;
        try {
            if (isConnected() &&
                (file.empty() || (!isLeftAlone(file) && !leadsAstrayUnread(file)))) {
                work();
                succeeded = true;
            }
        } catch (const std::exception& failure) {
            engine::log::warning("cloud folder: {}", failure.what());
        }
        listener(succeeded);
    }

    const fs::path folder_;
    std::mutex mutex_;
    /// Files and table folders that this run could not read or keep aside, and whether a change
    /// to them has been withheld and named.
    std::map<fs::path, bool> leftAlone_;
    /// Files that spell a name otherwise than its entry does.
    std::set<fs::path> misspelt_;
};

}  // namespace

std::shared_ptr<CloudService> makeFolderCloud(std::filesystem::path folder) {
    return std::make_shared<FolderCloud>(std::move(folder));
}

}  // namespace quillon::Norvak::ICloud
