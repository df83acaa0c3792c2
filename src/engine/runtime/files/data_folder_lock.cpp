#include "engine/runtime/files/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <mutex>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/runtime/files/folders.hpp"
#include "engine/runtime/log.hpp"

namespace engine::files {

namespace {

/// A link is not followed, so that the lock is on a file of the folder's own. Nothing waits: not
/// for a named pipe in its place, nor for the copy that holds the lock.
constexpr int openFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK;
/// Of a lock file that the game makes: any user who may write the folder may lock it.
constexpr mode_t lockFileMode = 0644;

int openLockFile(const std::filesystem::path& file) {
    const int descriptor = ::open(file.c_str(), O_RDWR | O_CREAT | openFlags, lockFileMode);
    if (descriptor >= 0 || (errno != EACCES && errno != EROFS && errno != EPERM)) {
        return descriptor;
    }
    // A folder or a file that may not be written, such as another user's, is locked all the same
    // where an earlier run left the file.
    const int refusal = errno;
    const int readOnly = ::open(file.c_str(), O_RDONLY | openFlags);
    if (readOnly < 0 && errno == ENOENT) {
        errno = refusal;
    }
    return readOnly;
}

/// Takes the lock of what `descriptor` has open, if it is free: answers 0, or why not.
int lockAtOnce(int descriptor) {
    if (descriptor < 0) {
        return errno;
    }
    return ::flock(descriptor, LOCK_EX | LOCK_NB) == 0 ? 0 : errno;
}

void letGo(int& descriptor) {
    if (descriptor >= 0) {
        ::close(std::exchange(descriptor, -1));
    }
}

/// The folder that the lock of this run holds, for writes on any thread to look at.
struct LockedFolder {
    dev_t device = 0;
    ino_t inode = 0;
    std::filesystem::path path;  ///< As the data folder is named, lexically normal.
    bool named = false;          ///< Whether its replacement has been named.
};

std::mutex lockedGuard;
std::optional<LockedFolder> locked;

void setLocked(std::optional<LockedFolder> folder) {
    const std::scoped_lock lock(lockedGuard);
    locked = std::move(folder);
}

/// Whether `inside` is `folder` or lies in it, both lexically normal.
bool liesIn(const std::filesystem::path& inside, const std::filesystem::path& folder) {
    auto part = inside.begin();
    for (const std::filesystem::path& each : folder) {
        if (each.empty()) {
            continue;  // The end of a name that ends in a slash.
        }
        if (part == inside.end() || *part != each) {
            return false;
        }
        ++part;
    }
    return true;
}

/// What stands at the data folder's name is not the folder locked: gone, or another. A folder
/// that cannot be looked at for another reason is left to the write, which names that reason.
bool isReplaced(const LockedFolder& folder) {
    struct stat status {};
    if (::stat(folder.path.c_str(), &status) != 0) {
        return errno == ENOENT || errno == ENOTDIR;
    }
    return status.st_dev != folder.device || status.st_ino != folder.inode;
}

}  // namespace

bool isDataFolderReplaced() {
    const std::scoped_lock lock(lockedGuard);
    return locked && isReplaced(*locked);
}

bool isInReplacedDataFolder(const std::filesystem::path& file) {
    const std::scoped_lock lock(lockedGuard);
    if (!locked || !liesIn(file.lexically_normal(), locked->path) || !isReplaced(*locked)) {
        return false;
    }
    if (!std::exchange(locked->named, true)) {
        log::warning(
            "the data folder {} is no longer the folder that this copy of the game started on: it "
            "was moved or replaced, and another copy may be using the one there now, so nothing "
            "more is saved there; what was saved before is in the folder that was moved",
            locked->path.string());
    }
    return true;
}

DataFolderLock::DataFolderLock() {
    const std::filesystem::path& folder = dataDir();
    const auto inUse = [&] {
        letGo(file_);
        letGo(folder_);
        return DataFolderInUse("a copy of the game is already using the data folder " +
                               folder.string() + ", so this one does not start");
    };
    // The folder itself is locked first, as that lock cannot be taken from a running copy by
    // removing its lock file or putting something else in its place. The file's lock is for a
    // folder that cannot be locked, as on some network file systems, and for earlier builds.
    folder_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    const int folderFailure = lockAtOnce(folder_);
    if (folderFailure == EWOULDBLOCK) {
        throw inUse();
    }
    file_ = openLockFile(folder / lockFileName);
    const int failure = lockAtOnce(file_);
    if (failure == EWOULDBLOCK) {
        throw inUse();
    }
    if (failure != 0) {
        letGo(file_);
    }
    if (folderFailure == 0 || failure == 0) {
        remember(folder);
        return;
    }
    letGo(folder_);
    // A folder that could not be made has been named already.
    if (failure != ENOENT && failure != ENOTDIR) {
        log::warning(
            "the data folder {} cannot be locked ({}): a second copy of the game started on it "
            "would not be stopped",
            folder.string(), std::generic_category().message(failure));
    }
}

DataFolderLock::~DataFolderLock() {
    setLocked(std::nullopt);
    letGo(file_);
    letGo(folder_);
}

void DataFolderLock::remember(const std::filesystem::path& folder) const {
    struct stat status {};
    if ((folder_ >= 0 ? ::fstat(folder_, &status) : ::stat(folder.c_str(), &status)) != 0) {
        return;
    }
    setLocked(LockedFolder{
        .device = status.st_dev, .inode = status.st_ino, .path = folder.lexically_normal()});
}

}  // namespace engine::files
