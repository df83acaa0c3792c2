#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// For the files' own code: the names on the disk that it tells apart.
namespace engine::files {

/// Whether the name itself is a link, whatever it leads to.
bool isLink(const std::filesystem::path& file);

constexpr std::string_view partialSuffix = ".partial";
/// A hidden file that a write of `file` fills before it is renamed to it, of a name that no other
/// write uses: `.NAME.MARK.partial`, where the mark tells this process and this write apart from
/// every other, so that copies of the game that share a folder never take each other's.
std::filesystem::path newPartialOf(const std::filesystem::path& file);
/// The one hidden file of every write of `file` in earlier builds, `.NAME.partial`.
std::filesystem::path sharedPartialOf(const std::filesystem::path& file);
/// The name of the file that a hidden file of a write was to become, by either way of naming it;
/// none for a name of any other kind.
std::optional<std::string> partialTarget(std::string_view name);

constexpr std::string_view keptAsideSuffix = ".damaged";

/// The name of a copy that `keepAside` made: `.NAME.damaged`, numbered 1, or `.NAME.damaged-N`.
struct KeptAsideName {
    std::string record;
    std::uint64_t number = 1;
};

std::optional<KeptAsideName> keptAsideName(std::string_view name);

}  // namespace engine::files
