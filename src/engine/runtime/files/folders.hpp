#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace engine::files {

/// Where saves go. It exists, unless it could not be made.
const std::filesystem::path& dataDir();
/// The first content folder's file or folder of that relative name.
std::optional<std::filesystem::path> findContent(const std::filesystem::path& relative);
/// Files that ship with the game and are opened as they are: "Streaming" in the content.
std::filesystem::path streamingDir();
/// The folders whose files the game keeps itself: the data folder, and the cloud folder when
/// there is one.
std::vector<std::filesystem::path> gameFolders();

}  // namespace engine::files
