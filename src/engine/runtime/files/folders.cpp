#include "engine/runtime/files/folders.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <system_error>

#include "engine/runtime/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/shared.hpp"

namespace engine::files {

namespace {

namespace fs = std::filesystem;

/// None for a relative path, as from whatever folder the game is started, its saves must be where
/// the last run left them.
std::optional<fs::path> absolute(const char* path) {
    if (!path || !fs::path(path).is_absolute()) {
        return std::nullopt;
    }
    return path;
}

std::optional<fs::path> absoluteVariable(const char* name) {
    const char* value = std::getenv(name);
    std::optional<fs::path> path = absolute(value);
    if (!path && value && *value) {
        log::warning("{} is \"{}\", which is no absolute path: it is not used for the saves", name,
                     value);
    }
    return path;
}

/// The home folder that the system gives the account, where the environment names none. One that
/// is not there, as `/nonexistent` is, counts as none.
std::optional<fs::path> accountHome() {
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384);
    passwd account{};
    passwd* found = nullptr;
    while (::getpwuid_r(::getuid(), &account, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    std::optional<fs::path> home = absolute(found ? found->pw_dir : nullptr);
    std::error_code unknown;
    return home && fs::is_directory(*home, unknown) ? home : std::nullopt;
}

/// As the XDG base directory rules have it; none where the account has no home.
std::optional<fs::path> userDataHome() {
    if (std::optional<fs::path> home = absoluteVariable("XDG_DATA_HOME")) {
        return home;
    }
    std::optional<fs::path> home = absoluteVariable("HOME");
    // As the account's own: `su` and services give an account without a home the HOME of
    // `/nonexistent`, where no save could be made.
    if (std::error_code unknown; home && !fs::is_directory(*home, unknown)) {
        log::warning("HOME is \"{}\", which is no folder: it is not used for the saves",
                     home->string());
        home.reset();
    }
    if (!home) {
        home = accountHome();
    }
    return home ? std::optional(*home / ".local/share") : std::nullopt;
}

struct DataFolder {
    DataFolder() : path(launchOptions().dataDir) {
        if (path.empty()) {
            const std::optional<fs::path> home = userDataHome();
            if (!home) {
                throw std::runtime_error(
                    "there is no home folder to keep the saves in, as HOME names none and the "
                    "system knows none for this account: start the game with --data-dir DIR");
            }
            path = *home / launchOptions().productName;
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
