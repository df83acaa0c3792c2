#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "engine/runtime/files/reading.hpp"

namespace engine::files {

// These work from any thread.

/// Of files that have more than one name (hard links), the other names that each has among the
/// game's files: anywhere in `gameFolders`, hidden names too, such as copies kept aside and writes
/// cut short, and in the folder that holds the file. Nothing tells which name such a file had
/// first, so that what one name holds may be another's, and a write of it would part the two and
/// leave the other name holding what was this one's. The game's folders are walked once, at the
/// first file of several names that asks: a file of one name costs nothing.
class OtherNames {
public:
    /// The names of the file that `identity` names (see `Reading::sharedFile`) other than `file`,
    /// those beside it first, each spelt as its folder is.
    std::vector<std::filesystem::path> of(const std::filesystem::path& file, FileIdentity identity);

private:
    void gather(const std::filesystem::path& folder, bool inner);

    std::multimap<FileIdentity, std::filesystem::path> names_;
    std::set<std::filesystem::path> folders_;
    bool walked_ = false;
};

/// Whether another name of a file is that file's own under another roof, as the cloud's entry of
/// a record is the record.
using IsOwnName = std::function<bool(const std::filesystem::path& other)>;

/// Why `file`, as it stands now, is a second name of another file that the game keeps, as "is the
/// file of NAME too, under a second name" (NAME as it stands beside `file`, or a whole path); none
/// where it is no plain file of several names, or where `isOwn` takes each other name for its own.
std::optional<std::string> secondNameAt(const std::filesystem::path& file,
                                        const IsOwnName& isOwn = {});
/// As `secondNameAt`, of a file whose other names are `others`.
std::optional<std::string> secondNameOf(const std::filesystem::path& file,
                                        const std::vector<std::filesystem::path>& others,
                                        const IsOwnName& isOwn = {});
/// Why a write of `file`, as it stands now, would not be a write of its own: it is a link to
/// another file that the game keeps (see `linkToAnother`), or a second name of one (see
/// `secondNameAt`). None where the write may go on; for a plain file of one name, as every file
/// that the game writes is, that takes one look at the name.
std::optional<std::string> anotherAt(const std::filesystem::path& file,
                                     const IsOwnName& isOwn = {});

}  // namespace engine::files
