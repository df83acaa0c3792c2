/*
 * Clears hidden partial files that writes left behind, once they are old enough and the file they
 * were meant for stands beside them. The name alone ties a partial to its file, and the checks on
 * both come right before the removal. A folder is swept whole, then the folders that its links
 * lead into, there only for the linked files' names.
 */
#include "engine/runtime/files/writing.hpp"

#include <sys/stat.h>

#include <map>
#include <set>
#include <system_error>

#include "engine/runtime/files/names.hpp"

namespace engine::files {

namespace fs = std::filesystem;

namespace {

bool isPlainFile(const fs::path& file) {
    std::error_code unknown;
    // The status of a link itself, so a link to a plain file does not count as one.
    return fs::symlink_status(file, unknown).type() == fs::file_type::regular;
}

/// A hidden file of several names is another file's name too, which the game leaves: without it,
/// that name would be read as a file of its own.
bool isOfOneName(const fs::path& file) {
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink == 1;
}

}  // namespace

std::optional<fs::path> unfinishedWriteOf(const fs::path& partial) {
    const std::optional<std::string> target = partialTarget(partial.filename().string());
    return target ? std::optional(partial.parent_path() / *target) : std::nullopt;
}

bool removeUnfinishedWrite(const fs::path& partial, const fs::path& file,
                           fs::file_time_type::duration age) {
    std::error_code unknown;
    const fs::file_time_type written = fs::last_write_time(partial, unknown);
    // The removal comes last, so it runs only once each check has held. With an age of 60 minutes,
    // a partial written 59 minutes ago stays, as does one whose time cannot be read or whose file
    // is missing.
    return !unknown && written < fs::file_time_type::clock::now() - age && isOfOneName(partial) &&
           isPlainFile(file) && fs::remove(partial, unknown);
}

std::vector<fs::path> removeUnfinishedWrites(const fs::path& folder,
                                             fs::file_time_type::duration age,
                                             const std::vector<std::string>& writtenThrough) {
    std::vector<fs::path> removed;
    // Each folder once, with the names in it whose hidden files may go.
    const auto clear = [&](const fs::path& listed, const std::set<fs::path>* only) {
        std::error_code error;
        for (fs::directory_iterator entry(listed, error), end; !error && entry != end;
             entry.increment(error)) {
            const std::optional<fs::path> file = unfinishedWriteOf(entry->path());
            if (file && (!only || only->contains(file->filename())) &&
                removeUnfinishedWrite(entry->path(), *file, age)) {
                removed.push_back(entry->path());
            }
        }
    };
    clear(folder, nullptr);
    std::map<fs::path, std::set<fs::path>> linkedTo;
    for (const std::string& name : writtenThrough) {
        std::error_code unknown;
        if (const fs::path link = folder / name; isLink(link)) {
            // A link that leads nowhere has no canonical path and is passed over. Two links into
            // one folder share an entry, so that folder is listed once for both names.
            if (const fs::path file = fs::canonical(link, unknown); !unknown) {
                linkedTo[file.parent_path()].insert(file.filename());
            }
        }
    }
    for (const auto& [listed, names] : linkedTo) {
        clear(listed, &names);
    }
    return removed;
}

}  // namespace engine::files
