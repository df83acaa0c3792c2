#pragma once

#include <sys/types.h>

#include <cstdint>
#include <filesystem>
#include <mutex>
#include <set>
#include <utility>

#include "engine/runtime/files/kept_aside.hpp"

// For the files' own code: the room that a folder's copies kept aside make for one more.
namespace engine::files {

/// The copies that this run kept aside, by device and inode, which a rename keeps: none of them
/// is removed while the run lasts, as the record it holds may yet be rescued from it. Files are
/// kept aside on any thread.
struct KeptAsideThisRun {
    std::mutex guard;
    std::set<std::pair<dev_t, ino_t>> copies;
    /// How many copies this process has kept aside or removed, which tells whether a listing
    /// taken before the guard was let go still stands.
    std::uint64_t changes = 0;
};

/// Removes copies that earlier runs kept aside until one more fits under the ceiling, those that
/// hold least first: copies whose bytes another of the same file holds, then what is no document,
/// and of what is left each file's later copies before its first, the earliest kept aside first.
/// Answers whether one more fits. `lock` holds `thisRun.guard`, and is let go while the copies
/// are read.
bool makeRoomToKeepAside(const std::filesystem::path& folder, KeptAsideThisRun& thisRun,
                         std::unique_lock<std::mutex>& lock, const DocumentTest& isDocument);

}  // namespace engine::files
