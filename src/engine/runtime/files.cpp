#include "engine/runtime/files.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdint>
#include <cstdlib>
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

constexpr std::string_view partialSuffix = ".partial";
constexpr std::string_view keptAsideSuffix = ".damaged";

/// Removes the oldest damaged copies in the folder, by their last write, until `room` are left.
void dropOldestKeptAside(const fs::path& folder, std::size_t room) {
    std::vector<std::pair<fs::file_time_type, fs::path>> copies;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::error_code unknown;
        if (isKeptAside(entry->path()) && entry->is_regular_file(unknown)) {
            copies.emplace_back(entry->last_write_time(unknown), entry->path());
        }
    }
    if (copies.size() <= room) {
        return;
    }
    std::ranges::sort(copies);
    for (std::size_t index = 0; index < copies.size() - room; ++index) {
        const fs::path& oldest = copies[index].second;
        if (std::error_code failure; fs::remove(oldest, failure)) {
            log::warning(
                "removed {}, the oldest of the damaged files that {} kept aside, as it "
                "keeps no more than {}",
                oldest.string(), folder.string(), keptAsideCeiling);
        }
    }
}

fs::path partialOf(const fs::path& file) {
    return file.parent_path() / ("." + file.filename().string() + std::string(partialSuffix));
}

bool writeAndSync(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        bytes.remove_prefix(written < 0 ? 0 : written);
    }
    return ::fsync(descriptor) == 0;
}

struct OpenFile {
    explicit OpenFile(int opened) : descriptor(opened) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }

    const int descriptor;
};

/// From this size on, the pages of a file's string are faulted in by one call before it is filled,
/// rather than one fault at a time: most of what reading a large file into fresh memory costs.
constexpr std::size_t prefaultFrom = 128 * 1024;

void prefault(std::string& bytes, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    if (size < prefaultFrom) {
        return;
    }
    bytes.reserve(size);
    const std::uintptr_t pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
    const std::uintptr_t first = (start + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t end = (start + size) & ~(pageSize - 1);
    if (end > first) {
        // Only a hint: kernels without it refuse it, and the pages then fault in as they are
        // filled.
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    }
#else
    (void)bytes;
    (void)size;
#endif
}

/// Reads to the end it finds, which is past the size the file had when opened if it has grown
/// since, or short of it if it has shrunk.
Reading readToEnd(int descriptor, std::size_t limit) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return {.failure = std::error_code(errno, std::generic_category())};
    }
    if (!S_ISREG(status.st_mode)) {
        return {.failure =
                    std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory
                                                                 : std::errc::not_supported)};
    }
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        return {.oversized = static_cast<std::uintmax_t>(status.st_size)};
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    std::string bytes;
    prefault(bytes, size);
    bytes.resize(size);
    std::size_t filled = 0;
    std::array<char, 4096> beyond{};
    for (;;) {
        const bool full = filled == bytes.size();
        const ssize_t count =
            full ? ::read(descriptor, beyond.data(), beyond.size())
                 : ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return {.failure = std::error_code(errno, std::generic_category())};
        }
        if (count == 0) {
            bytes.resize(filled);
            return {.bytes = std::move(bytes)};
        }
        filled += static_cast<std::size_t>(count);
        if (filled > limit) {
            return {.oversized = filled};
        }
        if (full) {
            bytes.append(beyond.data(), static_cast<std::size_t>(count));
        }
    }
}

}  // namespace

const fs::path& dataDir() {
    return shared<DataFolder>().path;
}

std::optional<fs::path> findContent(const fs::path& relative) {
    for (const fs::path& folder : launchOptions().contentDirs) {
        std::error_code ignored;
        if (fs::path candidate = folder / relative; fs::exists(candidate, ignored)) {
            return candidate;
        }
    }
    return std::nullopt;
}

fs::path streamingDir() {
    const auto& folders = launchOptions().contentDirs;
    const fs::path name = "Streaming";
    return findContent(name).value_or(folders.empty() ? name : folders.front() / name);
}

bool isNoPlainFile(const fs::path& file) {
    std::error_code unknown;
    const fs::file_type kind = fs::status(file, unknown).type();
    return !unknown && kind != fs::file_type::not_found && kind != fs::file_type::regular;
}

Reading readUpTo(const fs::path& file, std::size_t ceiling) {
    // Not blocking, so that the name of a pipe gives none rather than waiting for a writer.
    const OpenFile opened{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (opened.descriptor < 0) {
        const int reason = errno;
        return {.failure = reason == ENOENT ? std::error_code()
                                            : std::error_code(reason, std::generic_category())};
    }
    return readToEnd(opened.descriptor, ceiling);
}

std::optional<std::string> read(const fs::path& file, std::size_t limit) {
    return readUpTo(file, limit).bytes;
}

void writeAtomically(const fs::path& file, std::string_view bytes) {
    if (file.has_parent_path()) {
        fs::create_directories(file.parent_path());
    }
    const fs::path partial = partialOf(file);
    const int descriptor = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool done = descriptor >= 0 && writeAndSync(descriptor, bytes) &&
                      ::rename(partial.c_str(), file.c_str()) == 0;
    const int reason = errno;
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    if (!done) {
        ::unlink(partial.c_str());
        throw std::system_error(reason, std::generic_category(), "cannot write " + file.string());
    }
}

bool isKeptAside(const fs::path& file) {
    const std::string name = file.filename().string();
    const std::size_t suffix = name.rfind(keptAsideSuffix);
    if (!name.starts_with('.') || suffix == std::string::npos || suffix < 2) {
        return false;
    }
    const std::string_view number = std::string_view(name).substr(suffix + keptAsideSuffix.size());
    return number.empty() || (number.size() > 1 && number[0] == '-' &&
                              number.find_first_not_of("0123456789", 1) == number.npos);
}

std::optional<fs::path> keepAside(const fs::path& file) {
    dropOldestKeptAside(file.parent_path(), keptAsideCeiling - 1);
    const std::string stem = "." + file.filename().string() + std::string(keptAsideSuffix);
    // The folder keeps no more than the ceiling, so a free name is among the first: the bound
    // only ends a race with another process that keeps copies there too.
    for (std::size_t number = 1; number <= 4 * keptAsideCeiling; ++number) {
        const fs::path copy =
            file.parent_path() / (number == 1 ? stem : stem + "-" + std::to_string(number));
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, copy.c_str(), RENAME_NOREPLACE) == 0) {
            return copy;
        }
        if (errno != EEXIST) {
            return std::nullopt;
        }
    }
    return std::nullopt;
}

std::vector<fs::path> removeUnfinishedWrites(const fs::path& folder,
                                             fs::file_time_type::duration age) {
    const auto isPlainFile = [](const fs::path& file) {
        std::error_code unknown;
        return fs::symlink_status(file, unknown).type() == fs::file_type::regular;
    };
    const fs::file_time_type before = fs::file_time_type::clock::now() - age;
    std::vector<fs::path> removed;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const fs::path& partial = entry->path();
        const std::string name = partial.filename().string();
        if (name.size() <= 1 + partialSuffix.size() || !name.starts_with('.') ||
            !name.ends_with(partialSuffix) || !isPlainFile(partial)) {
            continue;
        }
        const fs::path file = folder / name.substr(1, name.size() - 1 - partialSuffix.size());
        std::error_code unknown;
        const fs::file_time_type written = fs::last_write_time(partial, unknown);
        if (!unknown && written < before && isPlainFile(file) && fs::remove(partial, unknown)) {
            removed.push_back(partial);
        }
    }
    return removed;
}

}  // namespace engine::files
