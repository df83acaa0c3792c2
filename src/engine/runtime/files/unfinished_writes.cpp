#include "engine/runtime/files/writing.hpp"

#include <sys/stat.h>

#include <system_error>

#include "engine/runtime/files/names.hpp"

namespace engine::files {

namespace fs = std::filesystem;

std::vector<fs::path> removeUnfinishedWrites(const fs::path& folder,
                                             fs::file_time_type::duration age,
                                             const std::vector<std::string>& writtenThrough) {
    const auto isPlainFile = [](const fs::path& file) {
        std::error_code unknown;
        return fs::symlink_status(file, unknown).type() == fs::file_type::regular;
    };
    // A hidden file of several names is another file's name too, which the game leaves: without
    // it, that name would be read as a file of its own.
    const auto isOfOneName = [](const fs::path& file) {
        struct stat status {};
        return ::lstat(file.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
               status.st_nlink == 1;
    };
    const fs::file_time_type before = fs::file_time_type::clock::now() - age;
    std::vector<fs::path> removed;
    const auto removeIfLeft = [&](const fs::path& partial, const fs::path& file) {
        std::error_code unknown;
        const fs::file_time_type written = fs::last_write_time(partial, unknown);
        if (!unknown && written < before && isOfOneName(partial) && isPlainFile(file) &&
            fs::remove(partial, unknown)) {
            removed.push_back(partial);
        }
    };
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() > 1 + partialSuffix.size() && name.starts_with('.') &&
            name.ends_with(partialSuffix)) {
            removeIfLeft(entry->path(),
                         folder / name.substr(1, name.size() - 1 - partialSuffix.size()));
        }
    }
    for (const std::string& name : writtenThrough) {
        std::error_code unknown;
        if (const fs::path link = folder / name; isLink(link)) {
            if (const fs::path file = fs::canonical(link, unknown); !unknown) {
                removeIfLeft(partialOf(file), file);
            }
        }
    }
    return removed;
}

}  // namespace engine::files
