#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/runtime/files/reading.hpp"
#include "engine/runtime/files/second_names.hpp"

// Whether a name of the game's is another file that the game keeps, through a link (see
// links.hpp) or under a second name (see second_names.hpp). These work from any thread.
namespace engine::files {

/// For a file of the data folder's own, which is no store's record, such as the preferences: as
/// `readUpTo`, but a file that is another the game keeps is not read, and `Reading::another`
/// says why. Such is a link to another file of `gameFolders` or to the file that another link of
/// its folder leads to as well (see `linkToAnother`), and a second name (a hard link) of a file
/// that another name in those folders has too, hidden or not (see `SecondNames`): nothing tells
/// which name the file had first, and what the other name holds is another's. A link to a file
/// elsewhere is read where it leads.
Reading readDataFile(const std::filesystem::path& file, std::size_t ceiling);
/// Why a write of `file`, as it stands now, would not be a write of its own: it is a link to
/// another file that the game keeps (see `linkToAnother`), or a second name of one (see
/// `secondNameAt`). None where the write may go on; for a plain file of one name, as every file
/// that the game writes is, that takes one look at the name.
std::optional<std::string> anotherAt(const std::filesystem::path& file,
                                     const IsOwnName& isOwn = {});
/// For the look that each write takes at its file, which may have been made a link or a second
/// name since it was read: whether the write of `file` must not be made, as `anotherAt` finds.
/// Such a file is named in one warning, which `change` begins: "CHANGE is not saved: FILE, which
/// WHY, is left as it is, and not written over while the game runs". The caller keeps its later
/// writes from the file, and asks no more.
bool withholdsWrite(const std::filesystem::path& file, std::string_view change,
                    const IsOwnName& isOwn = {});

}  // namespace engine::files
