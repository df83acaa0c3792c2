#pragma once

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine::files {

// These work from any thread.

/// How old the hidden file of a write must be before it counts as one that was cut short: no write
/// under way is anywhere near as old.
constexpr std::chrono::hours unfinishedWriteAge{1};

/// Writes a hidden file beside it, syncs and renames, making folders as needed, so that the file
/// is always either the old or the new one. The hidden file is the write's own, which no other
/// write, of this copy of the game or another on the same folder, ever fills or removes; that of an
/// earlier build is removed once it is `unfinishedWriteAge` old. Where the file is a link, the file
/// it leads to is the one replaced, and the link stays. Throws when it cannot, as for a link to
/// what is not there, or where the hidden file is a link, or a name of another file too, which is
/// left as it is, or for a file of a data folder that is no longer the one that this run locked.
void writeAtomically(const std::filesystem::path& file, std::string_view bytes);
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
/// For a folder listed already: removes `partial`, the hidden file of a write of `file`, as
/// `removeUnfinishedWrites` would. Answers whether it did.
bool removeUnfinishedWrite(const std::filesystem::path& partial, const std::filesystem::path& file,
                           std::filesystem::file_time_type::duration age);
/// The file whose hidden file of a write `partial` is, for a hidden file of either naming; none
/// for any other file.
std::optional<std::filesystem::path> unfinishedWriteOf(const std::filesystem::path& partial);

}  // namespace engine::files
