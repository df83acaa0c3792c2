#pragma once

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
class DataFolderLock {
public:
    static constexpr std::string_view lockFileName = ".lock";

    DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;
    ~DataFolderLock();

private:
    int folder_ = -1;
    int file_ = -1;
};

}  // namespace engine::files
