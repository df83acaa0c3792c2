#include "engine/runtime/files/reading.hpp"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdint>

#include "engine/runtime/files/descriptor.hpp"
#include "engine/runtime/files/errors.hpp"
#include "engine/runtime/files/names.hpp"
#include "engine/runtime/log.hpp"

namespace engine::files {

namespace {

namespace fs = std::filesystem;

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

/// The bytes of a plain file opened, whose status is `status`.
Reading readPlain(int descriptor, const struct stat& status, std::size_t limit);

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
    Reading found = readPlain(descriptor, status, limit);
    if (!found.failure) {
        found.identity.emplace(status.st_dev, status.st_ino);
    }
    if (status.st_nlink > 1 && !found.failure) {
        found.sharedFile = found.identity;
    }
    return found;
}

Reading readPlain(int descriptor, const struct stat& status, std::size_t limit) {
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

bool isNoPlainFile(const fs::path& file) {
    std::error_code unknown;
    const fs::file_type kind = fs::status(file, unknown).type();
    return !unknown && kind != fs::file_type::not_found && kind != fs::file_type::regular;
}

Reading readUpTo(const fs::path& file, std::size_t ceiling) {
    if (isNoPlainFile(file)) {
        std::error_code unknown;
        return {.failure = std::make_error_code(fs::is_directory(file, unknown)
                                                    ? std::errc::is_a_directory
                                                    : std::errc::not_supported)};
    }
    // Not blocking, so that a pipe put in its place since gives none rather than waiting for a
    // writer.
    const Descriptor opened{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (opened.descriptor < 0) {
        const int reason = errno;
        if (reason == ENOENT) {
            return {.failure = isLink(file) ? danglingLink() : std::error_code()};
        }
        return {.failure = std::error_code(reason, std::generic_category())};
    }
    return readToEnd(opened.descriptor, ceiling);
}

std::optional<std::string> read(const fs::path& file, std::size_t limit) {
    return readUpTo(file, limit).bytes;
}

bool nameUnreadable(const fs::path& file, const Reading& reading, std::string_view outcome) {
    if (reading.another) {
        log::warning("{} is not read, as it {}{}", file.string(), *reading.another, outcome);
        return true;
    }
    if (reading.failure) {
        log::warning("{} cannot be read ({}){}", file.string(), reading.failure.message(), outcome);
        return true;
    }
    return false;
}

}  // namespace engine::files
