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
/// The hidden file that a write of `file` fills before it is renamed to it.
std::filesystem::path partialOf(const std::filesystem::path& file);

constexpr std::string_view keptAsideSuffix = ".damaged";

/// The name of a copy that `keepAside` made: `.NAME.damaged`, numbered 1, or `.NAME.damaged-N`.
struct KeptAsideName {
    std::string record;
    std::uint64_t number = 1;
};

std::optional<KeptAsideName> keptAsideName(std::string_view name);

}  // namespace engine::files
