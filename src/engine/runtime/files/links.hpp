#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/runtime/files/reading.hpp"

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
/// For a file of the data folder's own, which is no store's record, such as the preferences: as
/// `readUpTo`, but a file that is another the game keeps is not read, and `Reading::another`
/// says why. Such is a link to another file of `gameFolders` or to the file that another link of
/// its folder leads to as well (see `linkToAnother`), and a second name (a hard link) of a file
/// that a name in those folders, not hidden, has too: nothing tells which name the file had
/// first, and what the other name holds is another's. A link to a file elsewhere is read where
/// it leads.
Reading readDataFile(const std::filesystem::path& file, std::size_t ceiling);
/// Tells, of the files of one folder read in the order of their names, a second name (a hard
/// link) of a file read before: nothing tells which name a file had first, so the one that sorts
/// first is its own.
class SecondNames {
public:
    /// Why `file`, read as `reading`, is none of its own, as "is the file of NAME too, under a
    /// second name"; none where it is.
    std::optional<std::string> of(const std::filesystem::path& file, const Reading& reading);

private:
    std::map<std::pair<std::uint64_t, std::uint64_t>, std::filesystem::path> firstNames_;
};

}  // namespace engine::files
