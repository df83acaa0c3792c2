#include "engine/runtime/files/kept_aside.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <mutex>
#include <string>

#include "engine/runtime/files/errors.hpp"
#include "engine/runtime/files/making_room.hpp"
#include "engine/runtime/files/names.hpp"
#include "engine/runtime/files/second_names.hpp"
#include "engine/runtime/shared.hpp"

namespace engine::files {

namespace fs = std::filesystem;

ENGINE_START_WITH_RUNTIME(KeptAsideThisRun);

bool isKeptAside(const fs::path& file) {
    return keptAsideName(file.filename().string()).has_value();
}

std::optional<fs::path> keepAside(const fs::path& file, std::error_code& whyNot,
                                  const DocumentTest& isDocument) {
    KeptAsideThisRun& thisRun = shared<KeptAsideThisRun>();
    std::unique_lock lock(thisRun.guard);
    const fs::path folder = file.parent_path();
    if (!makeRoomToKeepAside(folder, thisRun, lock, isDocument)) {
        whyNot = keptAsideFull();
        return std::nullopt;
    }
    const std::string stem = "." + file.filename().string() + std::string(keptAsideSuffix);
    // The folder keeps no more than the ceiling, so a free name is among the first: the bound
    // only ends a race with another process that keeps copies there too.
    for (std::size_t number = 1; number <= 4 * keptAsideCeiling; ++number) {
        const fs::path copy = folder / (number == 1 ? stem : stem + "-" + std::to_string(number));
        if (::renameat2(AT_FDCWD, file.c_str(), AT_FDCWD, copy.c_str(), RENAME_NOREPLACE) == 0) {
            // A rename keeps the damaged file's last write, which may be of long ago. Should this
            // fail, the copy merely counts as kept aside then, and this run still keeps it.
            const std::array<timespec, 2> times{timespec{.tv_sec = 0, .tv_nsec = UTIME_OMIT},
                                                timespec{.tv_sec = 0, .tv_nsec = UTIME_NOW}};
            ::utimensat(AT_FDCWD, copy.c_str(), times.data(), AT_SYMLINK_NOFOLLOW);
            if (struct stat status{}; ::lstat(copy.c_str(), &status) == 0) {
                thisRun.copies.emplace(status.st_dev, status.st_ino);
                if (SecondNames* names = sharedIfMade<SecondNames>()) {
                    names->know(copy, {status.st_dev, status.st_ino});
                }
            }
            ++thisRun.changes;
            whyNot.clear();
            return copy;
        }
        if (errno != EEXIST) {
            whyNot = std::error_code(errno, std::generic_category());
            return std::nullopt;
        }
    }
    whyNot = std::make_error_code(std::errc::file_exists);
    return std::nullopt;
}

}  // namespace engine::files
