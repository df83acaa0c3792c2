#pragma once

#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace engine::files {

// These work from any thread.

/// Which file a name is, whatever its name: its device and its inode.
using FileIdentity = std::pair<std::uint64_t, std::uint64_t>;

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
    std::optional<FileIdentity> sharedFile;
    /// Which file it was, of any number of names; none for one that gave no bytes.
    std::optional<FileIdentity> identity;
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
/// For a reader that leaves a file as it is where it gives no bytes for `failure` or `another`:
/// names it in one warning, "PATH is not read, as it WHY" or "PATH cannot be read (REASON)",
/// followed by `outcome`, which says what the game does instead. Answers whether it did.
bool nameUnreadable(const std::filesystem::path& file, const Reading& reading,
                    std::string_view outcome);

}  // namespace engine::files
