#pragma once

#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>

namespace engine::files {

/// Where saves go. It exists, unless it could not be made.
const std::filesystem::path& dataDir();
/// The first content folder's file or folder of that relative name.
std::optional<std::filesystem::path> findContent(const std::filesystem::path& relative);
/// Files that ship with the game and are opened as they are: "Streaming" in the content.
std::filesystem::path streamingDir();

// These work from any thread.

/// None when it cannot be read, or when it holds more than `limit` bytes, of which it then reads
/// little more than the limit.
std::optional<std::string> read(const std::filesystem::path& file,
                                std::size_t limit = std::numeric_limits<std::size_t>::max());
/// Writes a hidden file beside it, syncs and renames, making folders as needed, so that the file
/// is always either the old or the new one. Throws when it cannot.
void writeAtomically(const std::filesystem::path& file, std::string_view bytes);

}  // namespace engine::files
