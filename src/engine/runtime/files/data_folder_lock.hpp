#pragma once

#include <sys/types.h>

#include <atomic>
#include <filesystem>
#include <optional>
#include <stdexcept>
#include <string_view>

namespace engine::files {

/// Why a runtime did not start: another copy of the game is using its data folder.
class DataFolderInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

/// Keeps every other copy of the game off the data folder while this runtime lasts: two copies
/// that save the same records each undo what the other saved, and the last to write wins.
///
/// The lock is on the folder itself and on the hidden file `lockFileName` in it, and the system
/// lets them go when the process ends in any way, killed too, so that no run that has ended holds
/// up the next. The file stays. The cloud folder is shared by design, and takes no lock.
///
/// The runtime makes it as it starts, before anything reads or writes a record. Throws
/// `DataFolderInUse`, with a line that names the folder, where another copy holds either. A folder
/// that cannot be locked at all, as one that may be neither read nor written, is named in a
/// warning, and the game goes on without the lock.
///
/// The lock holds the folder, not its name: the folder may be moved aside, and another made, or a
/// link to it pointed elsewhere, while the game runs, and a second copy may then start on what is
/// there now. So every write into the data folder first asks `isInReplacedDataFolder`, and none is
/// made into a folder that is not the one locked: its records are another copy's, or ones put
/// back by the player, and this run read none of them. The player is told; what this run saved
/// before is in the folder that was locked, wherever it is now, and the writes go on once it is
/// back in its place.
class DataFolderLock {
public:
    static constexpr std::string_view lockFileName = ".lock";

    DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

    /// Whether the data folder now is another than the one locked, or none: one stat, from any
    /// thread. False for a folder that could not be locked.
    bool isReplaced() const;
    /// Whether `file` lies in the data folder, and the folder is not the one locked. The first such
    /// answer is named in a warning.
    bool isReplacedFor(const std::filesystem::path& file);

private:
    struct Locked {
        dev_t device = 0;
        ino_t inode = 0;
        std::filesystem::path path;  ///< As the data folder is named, lexically normal.
    };

    /// Keeps what the folder is, for the writes to look at.
    void remember(const std::filesystem::path& folder);

    int folder_ = -1;
    int file_ = -1;
    /// Set as it is made, and only read after.
    std::optional<Locked> locked_;
    std::atomic<bool> replacementNamed_ = false;
};

/// The same of the runtime's lock, from any thread; false while none is held.
bool isDataFolderReplaced();
bool isInReplacedDataFolder(const std::filesystem::path& file);

}  // namespace engine::files
