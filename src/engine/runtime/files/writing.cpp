#include "engine/runtime/files/writing.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <system_error>

#include "engine/runtime/files/data_folder_lock.hpp"
#include "engine/runtime/files/errors.hpp"
#include "engine/runtime/files/names.hpp"
#include "engine/runtime/files/second_names.hpp"
#include "engine/runtime/shared.hpp"

namespace engine::files {

namespace {

namespace fs = std::filesystem;

/// What a write of `file` replaces: the file itself or, where it is a link, the file that the link
/// leads to, so that the link a player made stays and what it names is the file written.
fs::path replacedBy(const fs::path& file) {
    if (!isLink(file)) {
        return file;
    }
    std::error_code failure;
    fs::path target = fs::canonical(file, failure);
    if (failure) {
        throw std::system_error(
            failure == std::errc::no_such_file_or_directory ? danglingLink() : failure,
            "cannot write " + file.string());
    }
    return target;
}

bool writeAndSync(int descriptor, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(descriptor, bytes.data(), bytes.size());
        if (written < 0 && errno != EINTR) {
            return false;
        }
        bytes.remove_prefix(written < 0 ? 0 : written);
    }
    return ::fsync(descriptor) == 0;
}

/// Makes the hidden file that a write of `file` fills. No write has used its name before, but
/// something else may have been put there: a link would carry the bytes onto the file it leads to,
/// and a name of a file of several names onto another name's file, so either is left, and the
/// write fails; a plain file of one name is as good as the write's own, and goes.
int createPartial(const fs::path& partial, const fs::path& file) {
    for (;;) {
        const int descriptor =
            ::open(partial.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (descriptor >= 0 || errno != EEXIST) {
            return descriptor;
        }
        struct stat status {};
        if (::lstat(partial.c_str(), &status) == 0 &&
            (!S_ISREG(status.st_mode) || status.st_nlink > 1)) {
            throw std::system_error(partialTaken(), "cannot write " + file.string());
        }
        if (::unlink(partial.c_str()) != 0 && errno != ENOENT) {
            return -1;
        }
    }
}

}  // namespace

void writeAtomically(const fs::path& named, std::string_view bytes) {
    // Before a folder is made: a data folder that was moved away would be made anew.
    if (isInReplacedDataFolder(named)) {
        throw std::system_error(dataFolderReplaced(), "cannot write " + named.string());
    }
    if (named.has_parent_path()) {
        fs::create_directories(named.parent_path());
    }
    const fs::path file = replacedBy(named);
    const fs::path partial = newPartialOf(file);
    const int descriptor = createPartial(partial, named);
    struct stat written {};
    const bool done = descriptor >= 0 && writeAndSync(descriptor, bytes) &&
                      ::fstat(descriptor, &written) == 0 &&
                      ::rename(partial.c_str(), file.c_str()) == 0;
    const int reason = errno;
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    if (!done) {
        if (descriptor >= 0) {
            ::unlink(partial.c_str());
        }
        throw std::system_error(reason, std::generic_category(), "cannot write " + named.string());
    }
    // The name is a file of its own now, whatever it was.
    if (SecondNames* names = sharedIfMade<SecondNames>()) {
        names->know(file, {written.st_dev, written.st_ino});
    }
    removeUnfinishedWrite(sharedPartialOf(file), file, unfinishedWriteAge);
}

}  // namespace engine::files
