#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string_view>
#include <system_error>

namespace engine::files {

// These work from any thread.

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
/// Whether the file is one that `keepAside` made.
bool isKeptAside(const std::filesystem::path& file);

}  // namespace engine::files
