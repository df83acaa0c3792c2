#include "engine/runtime/files/data_folder_lock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <optional>
#include <string>
#include <system_error>
#include <utility>

#include "engine/runtime/files/folders.hpp"
#include "engine/runtime/log.hpp"
#include "engine/runtime/shared.hpp"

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

}  // namespace

bool isDataFolderReplaced() {
    const DataFolderLock* lock = sharedIfMade<DataFolderLock>();
    return lock && lock->isReplaced();
}

bool isInReplacedDataFolder(const std::filesystem::path& file) {
    DataFolderLock* lock = sharedIfMade<DataFolderLock>();
    return lock && lock->isReplacedFor(file);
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
    letGo(file_);
    letGo(folder_);
}

void DataFolderLock::remember(const std::filesystem::path& folder) {
    struct stat status {};
    if ((folder_ >= 0 ? ::fstat(folder_, &status) : ::stat(folder.c_str(), &status)) == 0) {
        locked_ = Locked{
            .device = status.st_dev, .inode = status.st_ino, .path = folder.lexically_normal()};
    }
}

bool DataFolderLock::isReplaced() const {
    if (!locked_) {
        return false;
    }
    // Gone, or another. A folder that cannot be looked at for another reason is left to the
    // write, which names that reason.
    struct stat status {};
    if (::stat(locked_->path.c_str(), &status) != 0) {
        return errno == ENOENT || errno == ENOTDIR;
    }
    return status.st_dev != locked_->device || status.st_ino != locked_->inode;
}

bool DataFolderLock::isReplacedFor(const std::filesystem::path& file) {
    if (!locked_ || !liesIn(file.lexically_normal(), locked_->path) || !isReplaced()) {
        return false;
    }
    if (!replacementNamed_.exchange(true)) {
        log::warning(
            "the data folder {} is no longer the folder that this copy of the game started on: it "
            "was moved or replaced, and another copy may be using the one there now, so nothing "
            "more is saved there; what was saved before is in the folder that was moved",
            locked_->path.string());
    }
    return true;
}

}  // namespace engine::files
