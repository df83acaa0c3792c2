#pragma once

#include <filesystem>
#include <optional>
#include <vector>

namespace engine::files {

/// Where saves go: `--data-dir`, or the user's data folder by the XDG base directory rules. It
/// exists, unless it could not be made. Throws at the first use where none is given and the account
/// has no home folder.
const std::filesystem::path& dataDir();
/// The first content folder's file or folder of that relative name.
std::optional<std::filesystem::path> findContent(const std::filesystem::path& relative);
/// Files that ship with the game and are opened as they are: "Streaming" in the content.
std::filesystem::path streamingDir();
/// The folders whose files the game keeps itself: the data folder, and the cloud folder when
/// there is one.
std::vector<std::filesystem::path> gameFolders();

}  // namespace engine::files
