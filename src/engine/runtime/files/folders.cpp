#include "engine/runtime/files/folders.hpp"

#include <cstdlib>
#include <mutex>
#include <set>
#include <string>
#include <system_error>

#include "engine/runtime/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/shared.hpp"

namespace engine::files {

namespace {

namespace fs = std::filesystem;

fs::path userDataHome() {
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) {
        return home;
    }
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share";
}

struct DataFolder {
    DataFolder() : path(launchOptions().dataDir) {
        if (path.empty()) {
            path = userDataHome() / launchOptions().productName;
        }
        std::error_code error;
        if (fs::create_directories(path, error); error) {
            log::error("cannot make the data folder {}: {}", path.string(), error.message());
        }
    }

    fs::path path;
};

/// Content folders that could not be searched, each named once: whether a file is in one cannot
/// be told, so what it would hold counts as missing.
struct UnsearchableFolders {
    std::mutex guard;
    std::set<fs::path> named;
};
ENGINE_START_WITH_RUNTIME(UnsearchableFolders);

void nameUnsearchable(const fs::path& relative, std::error_code why) {
    UnsearchableFolders& folders = shared<UnsearchableFolders>();
    const std::scoped_lock lock(folders.guard);
    if (folders.named.insert(relative).second) {
        log::error("{}: the folder cannot be searched ({}), and what it holds counts as missing",
                   relative.string(), why.message());
    }
}

}  // namespace

const fs::path& dataDir() {
    return shared<DataFolder>().path;
}

std::optional<fs::path> findContent(const fs::path& relative) {
    // No file's name holds one, and the system would read the name only up to it.
    if (relative.native().find('\0') != std::string::npos) {
        return std::nullopt;
    }
    for (const fs::path& folder : launchOptions().contentDirs) {
        // A link that leads nowhere, or round to itself, is there too: its reader names it, where
        // its users would only say that they miss it.
        std::error_code unknown;
        fs::path candidate = folder / relative;
        if (fs::exists(fs::symlink_status(candidate, unknown))) {
            return candidate;
        }
        if (unknown && unknown != std::errc::no_such_file_or_directory &&
            unknown != std::errc::not_a_directory) {
            nameUnsearchable(relative.parent_path(), unknown);
        }
    }
    return std::nullopt;
}

fs::path streamingDir() {
    const auto& folders = launchOptions().contentDirs;
    const fs::path name = "Streaming";
    return findContent(name).value_or(folders.empty() ? name : folders.front() / name);
}

std::vector<fs::path> gameFolders() {
    std::vector<fs::path> folders{dataDir()};
    if (!launchOptions().cloudDir.empty()) {
        folders.push_back(launchOptions().cloudDir);
    }
    return folders;
}

}  // namespace engine::files
