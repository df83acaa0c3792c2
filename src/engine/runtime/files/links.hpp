#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace engine::files {

/// Of the `files` named in `folder`, the links that lead to another name's file: what is read
/// through one is another name's record, and a write through it lands on another name's file.
/// Each with why, for the caller's line: it leads to another file of the folder ("leads to
/// TARGET, another file of its own folder"), to a file in one of `keptFolders` ("leads to TARGET,
/// another file that the game keeps"), or to the file that another of them leads to ("leads to
/// TARGET, as NAME does too"). What is no link, or a link to what is not there, or to a file
/// elsewhere that no other of them leads to, is none. The same holds of folders, such as a
/// store's, that are links ("another folder beside it", "another folder that the game keeps").
std::map<std::filesystem::path, std::string> linksToOtherFiles(
    const std::filesystem::path& folder, const std::vector<std::filesystem::path>& files,
    const std::vector<std::filesystem::path>& keptFolders);
/// Why `path`, a file or a folder, is a link to another that the game keeps, as
/// `linksToOtherFiles` tells it of the links beside it whose names are not hidden; none where it
/// is no such link.
std::optional<std::string> linkToAnother(const std::filesystem::path& path,
                                         const std::vector<std::filesystem::path>& keptFolders);
}  // namespace engine::files
