/*
 * Builds and parses the hidden names that stand beside a file: partial files of writes in progress
 * and copies of damaged files. The parsers go by the name alone and never touch the disk, so a
 * match says nothing of what the file holds. Building a new partial name uses up a number from a
 * counter that all threads share.
 */
#include "engine/runtime/files/names.hpp"

#include <sys/stat.h>

#include <atomic>
#include <charconv>
#include <cstdint>
#include <limits>
#include <random>
#include <system_error>

#include <fmt/format.h>

namespace engine::files {

namespace fs = std::filesystem;

bool isLink(const fs::path& file) {
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

namespace {

/// "w", 16 hex digits drawn once for the process, "-" and the number of the write.
constexpr std::size_t processMarkDigits = 16;

std::string writeMark() {
    // Drawn rather than the process id, which another machine that shares a folder may use too.
    static const std::uint64_t process = [] {
        std::random_device source;
        return (std::uint64_t{source()} << 32U) ^ source();
    }();
    static std::atomic<std::uint64_t> writes = 0;
    return fmt::format("w{:016x}-{}", process, ++writes);
}

// The dash stands at index 17 and at least one digit must follow, so the shortest mark has 19
// characters.
bool isWriteMark(std::string_view mark) {
    const std::size_t dash = 1 + processMarkDigits;
    return mark.size() > dash + 1 && mark[0] == 'w' && mark[dash] == '-' &&
           mark.substr(1, processMarkDigits).find_first_not_of("0123456789abcdef") == mark.npos &&
           mark.substr(dash + 1).find_first_not_of("0123456789") == mark.npos;
}

}  // namespace

fs::path newPartialOf(const fs::path& file) {
    return file.parent_path() /
           fmt::format(".{}.{}{}", file.filename().string(), writeMark(), partialSuffix);
}

fs::path sharedPartialOf(const fs::path& file) {
    return file.parent_path() / ("." + file.filename().string() + std::string(partialSuffix));
}

std::optional<std::string> partialTarget(std::string_view name) {
    if (name.size() <= 1 + partialSuffix.size() || !name.starts_with('.') ||
        !name.ends_with(partialSuffix)) {
        return std::nullopt;
    }
    std::string_view target = name.substr(1, name.size() - 1 - partialSuffix.size());
    // With a mark, ".a.json.w0123456789abcdef-7.partial" gives "a.json"; without one,
    // ".a.json.partial" gives the same, as "json" is no mark.
    if (const std::size_t dot = target.rfind('.');
        dot != target.npos && dot > 0 && isWriteMark(target.substr(dot + 1))) {
        target = target.substr(0, dot);
    }
    return std::string(target);
}

std::optional<KeptAsideName> keptAsideName(std::string_view name) {
    // The last suffix counts, so a copy of a copy, "..a.damaged.damaged-2", has the record
    // ".a.damaged" and the number 2.
    const std::size_t suffix = name.rfind(keptAsideSuffix);
    if (!name.starts_with('.') || suffix == std::string_view::npos || suffix < 2) {
        return std::nullopt;
    }
    KeptAsideName kept{.record = std::string(name.substr(1, suffix - 1))};
    const std::string_view number = name.substr(suffix + keptAsideSuffix.size());
    if (number.empty()) {
        return kept;
    }
    if (number.size() < 2 || number[0] != '-' ||
        number.find_first_not_of("0123456789", 1) != number.npos) {
        return std::nullopt;
    }
    const auto [end, failure] =
        std::from_chars(number.data() + 1, number.data() + number.size(), kept.number);
    // Only digits get here, so failure means a number too large. It would otherwise keep the
    // default 1 and pass for the first copy; the maximum sorts it last.
    if (failure != std::errc()) {
        kept.number = std::numeric_limits<std::uint64_t>::max();
    }
    return kept;
}

}  // namespace engine::files
