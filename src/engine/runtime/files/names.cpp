#include "engine/runtime/files/names.hpp"

#include <sys/stat.h>

#include <charconv>
#include <limits>
#include <system_error>

namespace engine::files {

namespace fs = std::filesystem;

bool isLink(const fs::path& file) {
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

fs::path partialOf(const fs::path& file) {
    return file.parent_path() / ("." + file.filename().string() + std::string(partialSuffix));
}

std::optional<KeptAsideName> keptAsideName(std::string_view name) {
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
    if (failure != std::errc()) {
        kept.number = std::numeric_limits<std::uint64_t>::max();
    }
    return kept;
}

}  // namespace engine::files
