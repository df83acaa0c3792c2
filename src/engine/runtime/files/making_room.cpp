#include "engine/runtime/files/making_room.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <utility>
#include <vector>

#include "engine/data/crc32.hpp"
#include "engine/runtime/files/names.hpp"
#include "engine/runtime/files/reading.hpp"
#include "engine/runtime/log.hpp"

namespace engine::files {

namespace {

namespace fs = std::filesystem;

/// A copy's size and two sums of its bytes: copies of one file that agree in these hold the same
/// bytes, for all that a damaged file can tell them apart otherwise.
using Contents = std::tuple<std::size_t, std::size_t, std::uint32_t>;

/// A copy in a folder, and what orders it for removal.
struct KeptCopy {
    fs::path path;
    KeptAsideName name;
    /// Seconds and nanoseconds since 1970: its last write, which `keepAside` sets to the moment
    /// it was kept aside. Earlier builds left the damaged file's own, which is no later.
    std::pair<std::int64_t, std::int64_t> keptAt;
    bool thisRun = false;
    /// Its device, inode and size, as listed.
    std::tuple<dev_t, ino_t, off_t> file;
    /// Whether its bytes were read, which tells whether it is a document and what it holds.
    bool appraised = false;
    /// Whether it is still a whole document of its format, by the keeper's test.
    bool document = true;
    /// None where it could not be read.
    std::optional<Contents> contents;
    /// The earliest kept aside of its file's: made of the record that lived longest, where the
    /// later ones were made of the fresh records that took its place.
    bool first = false;
    /// A copy of the same file and the same bytes that stays, where this one holds nothing more.
    const KeptCopy* twin = nullptr;

    /// The copies that hold least go first.
    auto order() const {
        return std::tuple(twin == nullptr, document, first, keptAt, name.number, path);
    }
    /// What tells whether it is still the copy that was read.
    auto standing() const { return std::tuple(path, file, keptAt); }
};

std::vector<KeptCopy> keptCopiesIn(const fs::path& folder, const KeptAsideThisRun& thisRun) {
    std::vector<KeptCopy> copies;
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        std::optional<KeptAsideName> name = keptAsideName(entry->path().filename().string());
        struct stat status {};
        if (!name || ::lstat(entry->path().c_str(), &status) != 0 ||
            !(S_ISREG(status.st_mode) || S_ISLNK(status.st_mode))) {
            continue;
        }
        copies.push_back({.path = entry->path(),
                          .name = std::move(*name),
                          .keptAt = {status.st_mtim.tv_sec, status.st_mtim.tv_nsec},
                          .thisRun = thisRun.copies.contains({status.st_dev, status.st_ino}),
                          .file = {status.st_dev, status.st_ino, status.st_size}});
    }
    return copies;
}

/// How many times the copies of a full folder are read without the lock at most, should this
/// process keep changing them meanwhile.
constexpr int roundsUnlocked = 3;

/// As much of a copy as its appraisal reads: any record of the game, and more than any setting.
constexpr std::size_t mostAppraised = 4 * 1024 * 1024;

void appraise(KeptCopy& copy, const DocumentTest& isDocument) {
    copy.appraised = true;
    const std::optional<std::string> bytes = read(copy.path, mostAppraised);
    if (!bytes) {
        return;
    }
    copy.document = !isDocument || isDocument(*bytes);
    const auto* data = reinterpret_cast<const std::uint8_t*>(bytes->data());
    copy.contents = Contents(bytes->size(), std::hash<std::string>()(*bytes),
                             crc32(0, std::span(data, bytes->size())));
}

/// Takes over what was read of the copies `before` that stand in `listed` as they stood then.
void keepAppraisals(std::vector<KeptCopy>& listed, const std::vector<KeptCopy>& before) {
    std::map<decltype(std::declval<KeptCopy>().standing()), const KeptCopy*> read;
    for (const KeptCopy& copy : before) {
        if (copy.appraised) {
            read.emplace(copy.standing(), &copy);
        }
    }
    for (KeptCopy& copy : listed) {
        if (const auto found = read.find(copy.standing()); found != read.end()) {
            copy.appraised = true;
            copy.document = found->second->document;
            copy.contents = found->second->contents;
        }
    }
}

/// Reads the copies not yet read, each once. The lock is let go meanwhile, so that keeping a file
/// aside elsewhere need not wait on the reads; should this process have kept a copy aside or
/// removed one since, the copies are listed again, and what changed is read in turn. Past a few
/// rounds of that, the rest is read under the lock.
void appraiseAll(std::vector<KeptCopy>& copies, KeptAsideThisRun& thisRun,
                 std::unique_lock<std::mutex>& lock, const fs::path& folder,
                 const DocumentTest& isDocument) {
    for (int round = 0; copies.size() >= keptAsideCeiling; ++round) {
        std::vector<KeptCopy*> unread;
        for (KeptCopy& copy : copies) {
            if (!copy.appraised) {
                unread.push_back(&copy);
            }
        }
        if (unread.empty()) {
            return;
        }
        const std::uint64_t changes = thisRun.changes;
        const bool unlocked = round < roundsUnlocked;
        if (unlocked) {
            lock.unlock();
        }
        for (KeptCopy* copy : unread) {
            appraise(*copy, isDocument);
        }
        if (unlocked) {
            lock.lock();
        }
        if (thisRun.changes == changes) {
            return;
        }
        std::vector<KeptCopy> listed = keptCopiesIn(folder, thisRun);
        keepAppraisals(listed, copies);
        copies = std::move(listed);
    }
}

/// Marks each file's first copy, and each copy whose bytes another of its file's that stays holds
/// too: one of this run where there is one, as those stay anyway, or else the earliest.
void mark(std::vector<KeptCopy>& copies) {
    std::ranges::sort(copies, {}, [](const KeptCopy& copy) {
        return std::tuple(copy.name.record, !copy.thisRun, copy.keptAt, copy.name.number);
    });
    std::map<std::string, KeptCopy*> firsts;
    std::map<std::pair<std::string, Contents>, const KeptCopy*> kept;
    for (KeptCopy& copy : copies) {
        KeptCopy*& first = firsts[copy.name.record];
        if (!first || std::tuple(copy.keptAt, copy.name.number) <
                          std::tuple(first->keptAt, first->name.number)) {
            first = &copy;
        }
        if (!copy.contents) {
            continue;
        }
        if (const auto [alike, fresh] = kept.try_emplace({copy.name.record, *copy.contents}, &copy);
            !fresh) {
            copy.twin = alike->second;
        }
    }
    for (const auto& [record, first] : firsts) {
        first->first = true;
    }
}

void logRemoval(const KeptCopy& removed, const std::vector<KeptCopy>& copies,
                const fs::path& folder) {
    const std::string why =
        fmt::format("as {} keeps no more than {} damaged files", folder.string(), keptAsideCeiling);
    const std::string_view whole = removed.document ? "" : " and no document at all";
    if (removed.twin) {
        log::warning("removed {}, which holds the same bytes as {}, {}", removed.path.string(),
                     removed.twin->path.filename().string(), why);
        return;
    }
    const auto first = std::ranges::find_if(copies, [&](const KeptCopy& copy) {
        return copy.first && copy.name.record == removed.name.record;
    });
    const bool only = std::ranges::count(copies, removed.name.record, [](const KeptCopy& copy) {
                          return copy.name.record;
                      }) == 1;
    if (!removed.first && first != copies.end()) {
        log::warning("removed {}, a copy of {} kept aside after {}{}, {}", removed.path.string(),
                     removed.name.record, first->path.filename().string(), whole, why);
    } else {
        log::warning("removed {}, the {} copy of {}{}, {}", removed.path.string(),
                     only ? "only" : "first", removed.name.record, whole, why);
    }
}

}  // namespace

bool makeRoomToKeepAside(const fs::path& folder, KeptAsideThisRun& thisRun,
                         std::unique_lock<std::mutex>& lock, const DocumentTest& isDocument) {
    std::vector<KeptCopy> copies = keptCopiesIn(folder, thisRun);
    appraiseAll(copies, thisRun, lock, folder, isDocument);
    std::size_t count = copies.size();
    if (count < keptAsideCeiling) {
        return true;
    }
    mark(copies);
    std::vector<const KeptCopy*> removable;
    for (const KeptCopy& copy : copies) {
        if (!copy.thisRun) {
            removable.push_back(&copy);
        }
    }
    std::ranges::sort(removable, {}, [](const KeptCopy* copy) { return copy->order(); });
    for (const KeptCopy* copy : removable) {
        if (count < keptAsideCeiling) {
            break;
        }
        if (std::error_code failure; fs::remove(copy->path, failure)) {
            ++thisRun.changes;
            logRemoval(*copy, copies, folder);
            --count;
        }
    }
    return count < keptAsideCeiling;
}

}  // namespace engine::files
