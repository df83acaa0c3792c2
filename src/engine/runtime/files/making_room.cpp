#include "engine/runtime/files/making_room.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <tuple>
#include <vector>

#include "engine/runtime/files/names.hpp"
#include "engine/runtime/files/reading.hpp"
#include "engine/runtime/log.hpp"

namespace engine::files {

namespace {

namespace fs = std::filesystem;

/// A copy in a folder, and what orders it for removal.
struct KeptCopy {
    fs::path path;
    KeptAsideName name;
    /// Seconds and nanoseconds since 1970: its last write, which `keepAside` sets to the moment
    /// it was kept aside. Earlier builds left the damaged file's own, which is no later.
    std::pair<std::int64_t, std::int64_t> keptAt;
    bool thisRun = false;
    /// The earliest kept aside of its file's: made of the record that lived longest, where the
    /// later ones were made of the fresh records that took its place.
    bool first = false;
    /// Whether it is still a whole document of its format, by the keeper's test.
    bool document = true;
    /// A copy of the same file and the same bytes that stays, where this one holds nothing more.
    const KeptCopy* twin = nullptr;

    /// The copies that hold least go first.
    auto order() const {
        return std::tuple(twin == nullptr, document, first, keptAt, name.number, path);
    }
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
                          .thisRun = thisRun.copies.contains({status.st_dev, status.st_ino})});
    }
    return copies;
}

/// As much of a copy as its appraisal reads: any record of the game, and more than any setting.
constexpr std::size_t mostAppraised = 4 * 1024 * 1024;

/// Marks each file's first copy, each copy that the test finds no document, and each copy whose
/// bytes another of its file's that stays holds too: one of this run where there is one, as
/// those stay anyway, or else the earliest.
void appraise(std::vector<KeptCopy>& copies, const DocumentTest& isDocument) {
    std::ranges::sort(copies, {}, [](const KeptCopy& copy) {
        return std::tuple(copy.name.record, !copy.thisRun, copy.keptAt, copy.name.number);
    });
    std::map<std::string, KeptCopy*> firsts;
    std::map<std::tuple<std::string, std::size_t, std::size_t>, std::vector<const KeptCopy*>> kept;
    for (KeptCopy& copy : copies) {
        KeptCopy*& first = firsts[copy.name.record];
        if (!first || std::tuple(copy.keptAt, copy.name.number) <
                          std::tuple(first->keptAt, first->name.number)) {
            first = &copy;
        }
        const std::optional<std::string> bytes = read(copy.path, mostAppraised);
        if (!bytes) {
            continue;
        }
        copy.document = !isDocument || isDocument(*bytes);
        std::vector<const KeptCopy*>& alike =
            kept[{copy.name.record, bytes->size(), std::hash<std::string>()(*bytes)}];
        const auto twin = std::ranges::find_if(alike, [&](const KeptCopy* other) {
            return read(other->path, mostAppraised) == bytes;
        });
        if (twin != alike.end()) {
            copy.twin = *twin;
        } else {
            alike.push_back(&copy);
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

bool makeRoomToKeepAside(const fs::path& folder, const KeptAsideThisRun& thisRun,
                         const DocumentTest& isDocument) {
    std::vector<KeptCopy> copies = keptCopiesIn(folder, thisRun);
    std::size_t count = copies.size();
    if (count < keptAsideCeiling) {
        return true;
    }
    appraise(copies, isDocument);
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
            logRemoval(*copy, copies, folder);
            --count;
        }
    }
    return count < keptAsideCeiling;
}

}  // namespace engine::files
