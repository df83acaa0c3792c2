#include "engine/runtime/files.hpp"

#include <fcntl.h>
#include <stdio.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <mutex>
#include <set>
#include <system_error>
#include <tuple>

#include "engine/runtime/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/shared.hpp"

namespace engine::files {

namespace {

namespace fs = std::filesystem;

fs::path userDataHome() {
    if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) {
        return home;
    }
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / ".local/share";
}

struct DataFolder {
    DataFolder() : path(launchOptions().dataDir) {
        if (path.empty()) {
            path = userDataHome() / launchOptions().productName;
        }
        std::error_code error;
        if (fs::create_directories(path, error); error) {
            log::error("cannot make the data folder {}: {}", path.string(), error.message());
        }
    }

    fs::path path;
};

constexpr std::string_view partialSuffix = ".partial";
constexpr std::string_view keptAsideSuffix = ".damaged";

/// Why a file that is named cannot be read, written or kept aside, where the system gives no reason
/// of its own.
class FileCategory : public std::error_category {
public:
    enum Reason { danglingLink = 1, keptAsideFull };

    const char* name() const noexcept override { return "files"; }
    std::string message(int reason) const override {
        return reason == danglingLink
                   ? "it links to what is not there"
                   : "its folder keeps no more than " + std::to_string(keptAsideCeiling) +
                         " damaged files, and this run kept aside all that it keeps";
    }
};

std::error_code fileError(FileCategory::Reason reason) {
    static const FileCategory category;
    return {reason, category};
}

std::error_code danglingLink() {
    return fileError(FileCategory::danglingLink);
}

bool isLink(const fs::path& file) {
    struct stat status {};
    return ::lstat(file.c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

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

/// The name of a copy that `keepAside` made: `.NAME.damaged`, numbered 1, or `.NAME.damaged-N`.
struct KeptAsideName {
    std::string record;
    std::uint64_t number = 1;
};

std::optional<KeptAsideName> keptAsideName(std::string_view name) {
    const std::size_t suffix = name.rfind(keptAsideSuffix);
    if (!name.starts_with('.') || suffix == std::string_view::npos || suffix < 2) {
        return std::nullopt;
    }
    KeptAsideName kept{.record = std::string(name.substr(1, suffix - 1))};
    const std::string_view number = name.substr(suffix + keptAsideSuffix.size());
    if (number.empty()) {
        return kept;
    }
    if (number.size() < 2 || number[0] != '-' ||
        number.find_first_not_of("0123456789", 1) != number.npos) {
        return std::nullopt;
    }
    const auto [end, failure] =
        std::from_chars(number.data() + 1, number.data() + number.size(), kept.number);
    if (failure != std::errc()) {
        kept.number = std::numeric_limits<std::uint64_t>::max();
    }
    return kept;
}

/// The copies that this run kept aside, by device and inode, which a rename keeps: none of them
/// is removed while the run lasts, as the record it holds may yet be rescued from it. Files are
/// kept aside on any thread.
struct KeptAsideThisRun {
    std::mutex guard;
    std::set<std::pair<dev_t, ino_t>> copies;
};
ENGINE_START_WITH_RUNTIME(KeptAsideThisRun);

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

/// Removes copies that earlier runs kept aside until one more fits under the ceiling, those that
/// hold least first: copies whose bytes another of the same file holds, then what is no document,
/// and of what is left each file's later copies before its first, the earliest kept aside first.
/// Answers whether one more fits.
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

fs::path partialOf(const fs::path& file) {
    return file.parent_path() / ("." + file.filename().string() + std::string(partialSuffix));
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

struct OpenFile {
    explicit OpenFile(int opened) : descriptor(opened) {}
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    ~OpenFile() {
        if (descriptor >= 0) {
            ::close(descriptor);
        }
    }

    const int descriptor;
};

/// From this size on, the pages of a file's string are faulted in by one call before it is filled,
/// rather than one fault at a time: most of what reading a large file into fresh memory costs.
constexpr std::size_t prefaultFrom = 128 * 1024;

void prefault(std::string& bytes, std::size_t size) {
#ifdef MADV_POPULATE_WRITE
    if (size < prefaultFrom) {
        return;
    }
    bytes.reserve(size);
    const std::uintptr_t pageSize = static_cast<std::uintptr_t>(::sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(bytes.data());
    const std::uintptr_t first = (start + pageSize - 1) & ~(pageSize - 1);
    const std::uintptr_t end = (start + size) & ~(pageSize - 1);
    if (end > first) {
        // Only a hint: kernels without it refuse it, and the pages then fault in as they are
        // filled.
        ::madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    }
#else
    (void)bytes;
    (void)size;
#endif
}

/// The bytes of a plain file opened, whose status is `status`.
Reading readPlain(int descriptor, const struct stat& status, std::size_t limit);

/// Reads to the end it finds, which is past the size the file had when opened if it has grown
/// since, or short of it if it has shrunk.
Reading readToEnd(int descriptor, std::size_t limit) {
    struct stat status {};
    if (::fstat(descriptor, &status) != 0) {
        return {.failure = std::error_code(errno, std::generic_category())};
    }
    if (!S_ISREG(status.st_mode)) {
        return {.failure =
                    std::make_error_code(S_ISDIR(status.st_mode) ? std::errc::is_a_directory
                                                                 : std::errc::not_supported)};
    }
    Reading found = readPlain(descriptor, status, limit);
    if (status.st_nlink > 1 && !found.failure) {
        found.sharedFile.emplace(status.st_dev, status.st_ino);
    }
    return found;
}

Reading readPlain(int descriptor, const struct stat& status, std::size_t limit) {
    if (static_cast<std::uintmax_t>(status.st_size) > limit) {
        return {.oversized = static_cast<std::uintmax_t>(status.st_size)};
    }
    const auto size = static_cast<std::size_t>(status.st_size);
    std::string bytes;
    prefault(bytes, size);
    bytes.resize(size);
    std::size_t filled = 0;
    std::array<char, 4096> beyond{};
    for (;;) {
        const bool full = filled == bytes.size();
        const ssize_t count =
            full ? ::read(descriptor, beyond.data(), beyond.size())
                 : ::read(descriptor, bytes.data() + filled, bytes.size() - filled);
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            return {.failure = std::error_code(errno, std::generic_category())};
        }
        if (count == 0) {
            bytes.resize(filled);
            return {.bytes = std::move(bytes)};
        }
        filled += static_cast<std::size_t>(count);
        if (filled > limit) {
            return {.oversized = filled};
        }
        if (full) {
            bytes.append(beyond.data(), static_cast<std::size_t>(count));
        }
    }
}

/// Content folders that could not be searched, each named once: whether a file is in one cannot
/// be told, so what it would hold counts as missing.
struct UnsearchableFolders {
    std::mutex guard;
    std::set<fs::path> named;
};
ENGINE_START_WITH_RUNTIME(UnsearchableFolders);

void nameUnsearchable(const fs::path& relative, std::error_code why) {
    UnsearchableFolders& folders = shared<UnsearchableFolders>();
    const std::scoped_lock lock(folders.guard);
    if (folders.named.insert(relative).second) {
        log::error("{}: the folder cannot be searched ({}), and what it holds counts as missing",
                   relative.string(), why.message());
    }
}

}  // namespace

const fs::path& dataDir() {
    return shared<DataFolder>().path;
}

std::optional<fs::path> findContent(const fs::path& relative) {
    // No file's name holds one, and the system would read the name only up to it.
    if (relative.native().find('\0') != std::string::npos) {
        return std::nullopt;
    }
    for (const fs::path& folder : launchOptions().contentDirs) {
        // A link that leads nowhere, or round to itself, is there too: its reader names it, where
        // its users would only say that they miss it.
        std::error_code unknown;
        fs::path candidate = folder / relative;
        if (fs::exists(fs::symlink_status(candidate, unknown))) {
            return candidate;
        }
        if (unknown && unknown != std::errc::no_such_file_or_directory &&
            unknown != std::errc::not_a_directory) {
            nameUnsearchable(relative.parent_path(), unknown);
        }
    }
    return std::nullopt;
}

fs::path streamingDir() {
    const auto& folders = launchOptions().contentDirs;
    const fs::path name = "Streaming";
    return findContent(name).value_or(folders.empty() ? name : folders.front() / name);
}

bool isNoPlainFile(const fs::path& file) {
    std::error_code unknown;
    const fs::file_type kind = fs::status(file, unknown).type();
    return !unknown && kind != fs::file_type::not_found && kind != fs::file_type::regular;
}

Reading readUpTo(const fs::path& file, std::size_t ceiling) {
    if (isNoPlainFile(file)) {
        std::error_code unknown;
        return {.failure = std::make_error_code(fs::is_directory(file, unknown)
                                                    ? std::errc::is_a_directory
                                                    : std::errc::not_supported)};
    }
    // Not blocking, so that a pipe put in its place since gives none rather than waiting for a
    // writer.
    const OpenFile opened{::open(file.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK)};
    if (opened.descriptor < 0) {
        const int reason = errno;
        if (reason == ENOENT) {
            return {.failure = isLink(file) ? danglingLink() : std::error_code()};
        }
        return {.failure = std::error_code(reason, std::generic_category())};
    }
    return readToEnd(opened.descriptor, ceiling);
}

std::optional<std::string> read(const fs::path& file, std::size_t limit) {
    return readUpTo(file, limit).bytes;
}

void writeAtomically(const fs::path& named, std::string_view bytes) {
    if (named.has_parent_path()) {
        fs::create_directories(named.parent_path());
    }
    const fs::path file = replacedBy(named);
    const fs::path partial = partialOf(file);
    const int descriptor = ::open(partial.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    const bool done = descriptor >= 0 && writeAndSync(descriptor, bytes) &&
                      ::rename(partial.c_str(), file.c_str()) == 0;
    const int reason = errno;
    if (descriptor >= 0) {
        ::close(descriptor);
    }
    if (!done) {
        ::unlink(partial.c_str());
        throw std::system_error(reason, std::generic_category(), "cannot write " + named.string());
    }
}

std::vector<fs::path> gameFolders() {
    std::vector<fs::path> folders{dataDir()};
    if (!launchOptions().cloudDir.empty()) {
        folders.push_back(launchOptions().cloudDir);
    }
    return folders;
}

std::map<fs::path, std::string> linksToOtherFiles(const fs::path& folder,
                                                  const std::vector<fs::path>& files,
                                                  const std::vector<fs::path>& keptFolders) {
    std::error_code unknown;
    std::map<fs::path, std::vector<fs::path>> byTarget;
    for (const fs::path& file : files) {
        if (!isLink(file)) {
            continue;
        }
        if (fs::path target = fs::canonical(file, unknown); !unknown) {
            byTarget[std::move(target)].push_back(file);
        }
    }
    std::map<fs::path, std::string> astray;
    if (byTarget.empty()) {
        return astray;
    }
    const fs::path home = fs::canonical(folder, unknown);
    std::vector<fs::path> kept;
    for (const fs::path& each : keptFolders) {
        if (fs::path root = fs::canonical(each, unknown); !unknown) {
            kept.push_back(std::move(root));
        }
    }
    const auto isKept = [&kept](const fs::path& target) {
        return std::ranges::any_of(kept, [&target](const fs::path& root) {
            const fs::path inside = target.lexically_relative(root);
            return !inside.empty() && *inside.begin() != "..";
        });
    };
    for (const auto& [target, sharing] : byTarget) {
        const bool folderLink = fs::is_directory(target, unknown);
        for (const fs::path& link : sharing) {
            if (target.parent_path() == home) {
                astray[link] =
                    fmt::format("leads to {}, another {}", target.string(),
                                folderLink ? "folder beside it" : "file of its own folder");
            } else if (isKept(target)) {
                astray[link] = fmt::format("leads to {}, another {} that the game keeps",
                                           target.string(), folderLink ? "folder" : "file");
            } else if (sharing.size() > 1) {
                const fs::path& other = link == sharing.front() ? sharing[1] : sharing.front();
                astray[link] = fmt::format("leads to {}, as {} does too", target.string(),
                                           other.filename().string());
            }
        }
    }
    return astray;
}

std::optional<std::string> linkToAnother(const fs::path& path,
                                         const std::vector<fs::path>& keptFolders) {
    if (!isLink(path)) {
        return std::nullopt;
    }
    const fs::path folder = path.has_parent_path() ? path.parent_path() : fs::path(".");
    std::vector<fs::path> links{path};
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        // Spelt as `path` is, which the answer is looked up by.
        const fs::path beside = path.parent_path() / entry->path().filename();
        if (beside != path && !beside.filename().string().starts_with('.') && isLink(beside)) {
            links.push_back(beside);
        }
    }
    std::map<fs::path, std::string> astray = linksToOtherFiles(folder, links, keptFolders);
    const auto found = astray.find(path);
    return found == astray.end() ? std::nullopt : std::optional(std::move(found->second));
}

namespace {

/// Where the name itself stands, not what it may link to.
fs::path nameItself(const fs::path& file) {
    std::error_code unknown;
    return fs::weakly_canonical(file.parent_path(), unknown) / file.filename();
}

/// Whether `entry` is a plain file, and the one `identity` (device and inode) names.
bool isTheFile(const fs::path& entry, std::pair<std::uint64_t, std::uint64_t> identity) {
    struct stat status {};
    return ::lstat(entry.c_str(), &status) == 0 && S_ISREG(status.st_mode) &&
           std::pair<std::uint64_t, std::uint64_t>(status.st_dev, status.st_ino) == identity;
}

/// Another name of the file read as `reading`, not hidden, among the files of the game's folders.
/// Only a file of several names is looked for, which is rare enough that the walk costs nothing
/// that shows.
std::optional<fs::path> otherNameKept(const fs::path& file, const Reading& reading) {
    if (!reading.sharedFile) {
        return std::nullopt;
    }
    const fs::path own = nameItself(file);
    for (const fs::path& root : gameFolders()) {
        std::error_code error;
        for (fs::recursive_directory_iterator
                 entry(root, fs::directory_options::skip_permission_denied, error),
             end;
             !error && entry != end; entry.increment(error)) {
            if (entry->path().filename().string().starts_with('.')) {
                entry.disable_recursion_pending();
            } else if (isTheFile(entry->path(), *reading.sharedFile) &&
                       nameItself(entry->path()) != own) {
                return entry->path();
            }
        }
    }
    return std::nullopt;
}

}  // namespace

Reading readDataFile(const fs::path& file, std::size_t ceiling) {
    if (std::optional<std::string> why = linkToAnother(file, gameFolders())) {
        return {.another = std::move(why)};
    }
    Reading reading = readUpTo(file, ceiling);
    if (const std::optional<fs::path> other = otherNameKept(file, reading)) {
        return {.another =
                    fmt::format("is the file of {} too, under a second name", other->string())};
    }
    return reading;
}

std::optional<std::string> SecondNames::of(const fs::path& file, const Reading& reading) {
    if (!reading.sharedFile) {
        return std::nullopt;
    }
    const auto [first, fresh] = firstNames_.try_emplace(*reading.sharedFile, file);
    if (fresh || first->second == file) {
        return std::nullopt;
    }
    return fmt::format("is the file of {} too, under a second name",
                       first->second.filename().string());
}

bool isKeptAside(const fs::path& file) {
    return keptAsideName(file.filename().string()).has_value();
}

std::optional<fs::path> keepAside(const fs::path& file, std::error_code& whyNot,
                                  const DocumentTest& isDocument) {
    KeptAsideThisRun& thisRun = shared<KeptAsideThisRun>();
    const std::scoped_lock lock(thisRun.guard);
    const fs::path folder = file.parent_path();
    if (!makeRoomToKeepAside(folder, thisRun, isDocument)) {
        whyNot = fileError(FileCategory::keptAsideFull);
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
            }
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

std::vector<fs::path> removeUnfinishedWrites(const fs::path& folder,
                                             fs::file_time_type::duration age,
                                             const std::vector<std::string>& writtenThrough) {
    const auto isPlainFile = [](const fs::path& file) {
        std::error_code unknown;
        return fs::symlink_status(file, unknown).type() == fs::file_type::regular;
    };
    const fs::file_time_type before = fs::file_time_type::clock::now() - age;
    std::vector<fs::path> removed;
    const auto removeIfLeft = [&](const fs::path& partial, const fs::path& file) {
        std::error_code unknown;
        const fs::file_time_type written = fs::last_write_time(partial, unknown);
        if (!unknown && written < before && isPlainFile(partial) && isPlainFile(file) &&
            fs::remove(partial, unknown)) {
            removed.push_back(partial);
        }
    };
    std::error_code error;
    for (fs::directory_iterator entry(folder, error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string name = entry->path().filename().string();
        if (name.size() > 1 + partialSuffix.size() && name.starts_with('.') &&
            name.ends_with(partialSuffix)) {
            removeIfLeft(entry->path(),
                         folder / name.substr(1, name.size() - 1 - partialSuffix.size()));
        }
    }
    for (const std::string& name : writtenThrough) {
        std::error_code unknown;
        if (const fs::path link = folder / name; isLink(link)) {
            if (const fs::path file = fs::canonical(link, unknown); !unknown) {
                removeIfLeft(partialOf(file), file);
            }
        }
    }
    return removed;
}

}  // namespace engine::files
