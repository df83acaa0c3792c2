#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>

namespace engine::files {

/// Where saves go. It exists, unless it could not be made.
const std::filesystem::path& dataDir();
/// The first content folder's file or folder of that relative name.
std::optional<std::filesystem::path> findContent(const std::filesystem::path& relative);
/// Files that ship with the game and are opened as they are: "Streaming" in the content.
std::filesystem::path streamingDir();

// These work from any thread.

/// What a read with a ceiling found.
struct Reading {
    /// None when the file is missing, cannot be read or holds more than the ceiling.
    std::optional<std::string> bytes;
    /// The size of a file that holds more than the ceiling: as it was opened, or as far as the read
    /// had gone when it passed the ceiling, should the file have grown meanwhile. Little more than
    /// the ceiling is read.
    std::optional<std::uintmax_t> oversized;
    /// Why a file that is there gives no bytes: it may not be opened, is no plain file, is a link
    /// to what is not there, or its read failed. It is not damaged for that, and must not be
    /// written over.
    std::error_code failure;
    /// Which file it was, where the file has more than one name (hard links): the same for each of
    /// its names. None for a file of one name, and for one that gave no bytes.
    std::optional<std::pair<std::uint64_t, std::uint64_t>> sharedFile;
    /// Why the file is another that the game keeps, under a name of its own: what it holds is none
    /// of this name's, and a write of it would land on the other. Only `readDataFile` tells it,
    /// and then gives no bytes. It must not be written over.
    std::optional<std::string> another;
};

/// Whether the path names something there that is no plain file once links are followed: a pipe, a
/// device, a socket or a folder. Opening a pipe or a device may wait for a writer, and hold up the
/// frame loop and the quit, so a reader that opens a file by name refuses these first.
bool isNoPlainFile(const std::filesystem::path& file);

/// For a file from outside the program, which must not make it take more memory than such a file
/// can need. What is no plain file is refused before it is opened.
Reading readUpTo(const std::filesystem::path& file, std::size_t ceiling);
/// None when it cannot be read, or when it holds more than `limit` bytes, of which it then reads
/// little more than the limit.
std::optional<std::string> read(const std::filesystem::path& file,
                                std::size_t limit = std::numeric_limits<std::size_t>::max());
/// Writes a hidden file beside it, syncs and renames, making folders as needed, so that the file
/// is always either the old or the new one. Where the file is a link, the file it leads to is the
/// one replaced, and the link stays. Throws when it cannot, as for a link to what is not there.
void writeAtomically(const std::filesystem::path& file, std::string_view bytes);
/// How many damaged files one folder keeps aside at most: several times the records that a store
/// of the game holds, so that the first copy of each outlasts many runs of damage. Each may be as
/// large as the damaged file was, yet the rename costs no space of its own.
constexpr std::size_t keptAsideCeiling = 64;
/// Whether the bytes of a damaged copy are still a whole document of their file's format, as one
/// refused for a key or a kind of value that it holds is, rather than no document at all, as
/// random bytes or a file cut short are.
using DocumentTest = std::function<bool(std::string_view bytes)>;
/// Renames a damaged file to the hidden `.NAME.damaged` beside it, or `.NAME.damaged-2` and so
/// on where that is taken, so that neither the next write of its name nor the next damaged file
/// of that name destroys what may still be rescued, and marks the copy's last write with the
/// moment it was kept aside. Where the folder already keeps `keptAsideCeiling` of them, copies
/// that earlier runs kept aside make room, each named in the log, those least likely to hold
/// what a player lost first: a copy whose bytes another copy of its file holds too; then what
/// `isDocument` finds no document (the folder's copies must all be of the format that it tests;
/// without a test, each counts as a document); and of the copies left, the later ones of each
/// file before its first, which was made of the record that lived longest, where the later ones
/// were made of the fresh records that took its place; the earliest kept aside first. A copy
/// that this run kept aside is never removed in this run: once they are all the folder keeps, a
/// damaged file stays where it is. Answers the copy, or none when the file was not moved, in
/// which case it must not be written over, and `whyNot` says why for the caller's line.
std::optional<std::filesystem::path> keepAside(const std::filesystem::path& file,
                                               std::error_code& whyNot,
                                               const DocumentTest& isDocument = {});
/// The folders whose files the game keeps itself: the data folder, and the cloud folder when
/// there is one.
std::vector<std::filesystem::path> gameFolders();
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
/// Whether the file is one that `keepAside` made.
bool isKeptAside(const std::filesystem::path& file);
/// Removes the hidden files of writes into `folder` that were cut short, where they are older than
/// `age` and the file that each was to replace is there: a write still under way is younger, and
/// without that file the hidden one may be the only copy of it. The hidden file of a write through
/// a link lies beside what the link leads to, which may be no file of the game's: it is looked for
/// there only for `writtenThrough`, the names of links in the folder that the caller writes
/// through, so that nothing is removed beside a file that the game does not write. Answers the
/// files removed.
std::vector<std::filesystem::path> removeUnfinishedWrites(
    const std::filesystem::path& folder, std::filesystem::file_time_type::duration age,
    const std::vector<std::string>& writtenThrough);

}  // namespace engine::files
