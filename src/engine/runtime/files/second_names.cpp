#include "engine/runtime/files/second_names.hpp"

#include <dirent.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <linux/magic.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <system_error>

#include "engine/runtime/files/descriptor.hpp"
#include "engine/runtime/files/folders.hpp"
#include "engine/runtime/log.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/shared.hpp"

namespace engine::files {

namespace fs = std::filesystem;

ENGINE_START_WITH_RUNTIME(SecondNames);

namespace {

/// A folder's entries, listed in few calls: a large folder is read a good deal faster so.
constexpr std::size_t listingBytes = 256 * 1024;

/// The niceness of the walk's thread.
constexpr int lowestPriority = 19;

/// How the walk checks the stop between folders, and within a large one.
constexpr std::size_t entriesBetweenStops = 4096;

/// How often a question that waits for the walk looks whether the game quits.
constexpr std::chrono::milliseconds quitLooks{20};

/// The folders that the walk names as it cannot look through them, before it names no more: a
/// cloud folder may hold a great many.
constexpr int foldersNamed = 16;

std::optional<FileIdentity> identityOf(const fs::path& path, bool followed) {
    struct stat status {};
    const int found = followed ? ::stat(path.c_str(), &status) : ::lstat(path.c_str(), &status);
    if (found != 0) {
        return std::nullopt;
    }
    return FileIdentity(status.st_dev, status.st_ino);
}

/// The folder that holds the name, as which folder it is, whatever the path says.
std::optional<FileIdentity> folderOf(const fs::path& file) {
    return identityOf(file.has_parent_path() ? file.parent_path() : fs::path("."), true);
}

void nameUnlisted(const fs::path& path, std::error_code error) {
    log::warning(
        "{} cannot be looked through for second names of the game's files ({}): the walk goes on "
        "without it",
        path.string(), error.message());
}

/// Whether the walk is to end: the runtime ends, or the game quits, which it must not hold up.
bool halted(const std::stop_token& stop) {
    return stop.stop_requested() || quitRequested();
}

bool isDotOrDotDot(const char* name) {
    return name[0] == '.' && (name[1] == '\0' || (name[1] == '.' && name[2] == '\0'));
}

/// Whether the listing of a folder on that file system tells the very file that each name is,
/// as `stat` does, so that the walk need ask nothing of each file. A union of folders, as a
/// container's is, may not.
bool listsTrueIdentities(int folder) {
    struct statfs system {};
    if (::fstatfs(folder, &system) != 0) {
        return false;
    }
    constexpr std::array<decltype(system.f_type), 5> trusted{
        EXT4_SUPER_MAGIC, XFS_SUPER_MAGIC, BTRFS_SUPER_MAGIC, TMPFS_MAGIC, F2FS_SUPER_MAGIC};
    return std::ranges::find(trusted, system.f_type) != trusted.end();
}

/// Every plain file under the game's folders, with which file it is: those that two names share
/// are the second names. What it finds is handed over as it goes, a listing at a time.
class Walk {
public:
    using Met = SecondNames::Met;
    /// A folder met, as the files handed over afterwards number the folders in turn from 0.
    using TakeFolder = std::function<void(const fs::path& folder)>;
    /// Files met, whose names start where each says in the names, each ended by a 0.
    using TakeFiles = std::function<void(std::vector<Met>& files, std::string& names)>;

    Walk(std::set<FileIdentity>& folders, const std::stop_token& stop, std::size_t ceiling,
         TakeFolder takeFolder, TakeFiles takeFiles)
        : folders_(folders),
          stop_(stop),
          ceiling_(ceiling),
          takeFolder_(std::move(takeFolder)),
          takeFiles_(std::move(takeFiles)) {}

    void root(const fs::path& folder) {
        pend(folder, true);
        while (!pending_.empty() && !cutShort()) {
            const auto [next, isRoot] = std::move(pending_.back());
            pending_.pop_back();
            kept_ -= keptFor(next);
            list(next, isRoot);
        }
    }

    /// Whether the walk has ended before it could look through every folder.
    bool cutShort() const { return full_ || halted(stop_); }

private:
    void unlisted(const fs::path& path, int error) {
        const std::error_code reason(error, std::generic_category());
        if (named_ < foldersNamed) {
            nameUnlisted(path, reason);
        } else if (named_ == foldersNamed) {
            log::warning(
                "more of the game's folders cannot be looked through for second names, as {} "
                "cannot ({}): the walk goes on without them, and names no more",
                path.string(), reason.message());
        }
        ++named_;
    }

    /// What a path costs where the walk keeps it.
    static std::size_t keptFor(const fs::path& path) {
        return sizeof(fs::path) + path.native().size() + 1;
    }

    void pend(const fs::path& folder, bool isRoot) {
        kept_ += keptFor(folder);
        pending_.emplace_back(folder, isRoot);
    }

    /// Counts what the walk keeps, and ends it at `folder` once that has reached the ceiling.
    bool keeps(std::size_t bytes, const fs::path& folder) {
        kept_ += bytes;
        if (kept_ > ceiling_ && !full_) {
            full_ = true;
            log::warning(
                "the walk for second names of the game's files ends at {}, as what it keeps of "
                "them has reached its ceiling of {} KiB: a file of several names whose names it "
                "has not all found is left as it is",
                folder.string(), ceiling_ >> 10);
        }
        return !full_;
    }

    void found(FileIdentity identity, std::size_t folder, const char* name) {
        const std::size_t length = std::strlen(name);
        if (keeps(sizeof(Met) + length + 1, folderNames_[folder])) {
            files_.push_back({identity, folder, names_.size()});
            names_.append(name, length).push_back('\0');
        }
    }

    void list(const fs::path& folder, bool isRoot) {
        // A folder that is a link is passed over, as the file that it leads to is another's; the
        // game's folders themselves may be links.
        const Descriptor open(
            ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC | (isRoot ? 0 : O_NOFOLLOW)));
        struct stat status {};
        if (open.descriptor < 0 || ::fstat(open.descriptor, &status) != 0) {
            if (errno != ENOENT && errno != ELOOP && errno != ENOTDIR) {
                unlisted(folder, errno);
            }
            return;
        }
        // Once, where one folder holds another, or a mount shows a folder twice.
        if (!folders_.emplace(status.st_dev, status.st_ino).second) {
            return;
        }
        // Kept twice: here, and by the index.
        if (!keeps(2 * keptFor(folder), folder)) {
            return;
        }
        const auto [trusted, fresh] = trusts_.try_emplace(status.st_dev, false);
        if (fresh) {
            trusted->second = listsTrueIdentities(open.descriptor);
        }
        const std::size_t index = folderNames_.size();
        folderNames_.push_back(folder);
        takeFolder_(folder);
        for (std::size_t entries = 0;;) {
            const ssize_t filled = ::getdents64(open.descriptor, listing_.data(), listing_.size());
            if (filled < 0 && errno == EINTR) {
                continue;
            }
            if (filled < 0) {
                unlisted(folder, errno);
                return;
            }
            if (filled == 0 || cutShort()) {
                return;
            }
            for (ssize_t at = 0; at < filled;) {
                dirent64 entry{};
                std::memcpy(&entry, listing_.data() + at, offsetof(dirent64, d_name));
                const char* name = listing_.data() + at + offsetof(dirent64, d_name);
                at += entry.d_reclen;
                if (!isDotOrDotDot(name)) {
                    take(open.descriptor, index, status.st_dev, entry, name, trusted->second);
                }
                if (full_ || (++entries % entriesBetweenStops == 0 && halted(stop_))) {
                    break;
                }
            }
            takeFiles_(files_, names_);
            files_.clear();
            names_.clear();
        }
    }

    void take(int folder, std::size_t index, dev_t device, const dirent64& entry, const char* name,
              bool trusted) {
        if (entry.d_type == DT_DIR) {
            pend(folderNames_[index] / name, false);
            return;
        }
        if (entry.d_type == DT_REG && trusted) {
            found({device, entry.d_ino}, index, name);
            return;
        }
        if (entry.d_type != DT_REG && entry.d_type != DT_UNKNOWN) {
            return;
        }
        struct stat status {};
        if (::fstatat(folder, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
            if (errno != ENOENT) {
                unlisted(folderNames_[index] / name, errno);
            }
        } else if (S_ISDIR(status.st_mode)) {
            pend(folderNames_[index] / name, false);
        } else if (S_ISREG(status.st_mode)) {
            found({status.st_dev, status.st_ino}, index, name);
        }
    }

    std::set<FileIdentity>& folders_;
    const std::stop_token& stop_;
    const std::size_t ceiling_;
    /// Bytes kept of what the walk has met, and of the folders that it has still to list.
    std::size_t kept_ = 0;
    bool full_ = false;
    int named_ = 0;
    const TakeFolder takeFolder_;
    const TakeFiles takeFiles_;
    std::vector<std::pair<fs::path, bool>> pending_;
    std::vector<char> listing_ = std::vector<char>(listingBytes);
    std::vector<fs::path> folderNames_;
    /// Met in the listing at hand.
    std::vector<Met> files_;
    std::string names_;
    std::map<dev_t, bool> trusts_;
};

}  // namespace

SecondNames::SecondNames(std::size_t ceiling, std::chrono::milliseconds patience)
    : patience_(patience),
      walker_([this, roots = gameFolders(), ceiling](const std::stop_token& stop) {
          walk(stop, roots, ceiling);
      }) {}

SecondNames::~SecondNames() {
    walker_.request_stop();
}

void SecondNames::walk(const std::stop_token& stop, const std::vector<fs::path>& roots,
                       std::size_t ceiling) {
    // Below the game's own threads, which it must never hold up.
    ::setpriority(PRIO_PROCESS, static_cast<id_t>(::gettid()), lowestPriority);
    std::set<FileIdentity> walked;
    const auto takeFolder = [this](const fs::path& folder) {
        const std::scoped_lock lock(guard_);
        metFolders_.push_back(folder);
    };
    const auto takeFiles = [this](std::vector<Met>& files, std::string& names) {
        {
            const std::scoped_lock lock(guard_);
            for (Met& met : files) {
                met.name += metNames_.size();
            }
            met_.insert(met_.end(), files.begin(), files.end());
            metNames_ += names;
        }
        walkGoesOn_.notify_all();
    };
    bool whole = false;
    try {
        Walk walk(walked, stop, ceiling, takeFolder, takeFiles);
        for (const fs::path& root : roots) {
            walk.root(root);
        }
        whole = !walk.cutShort();
    } catch (const std::exception& failure) {
        log::error("the walk for second names of the game's files ended early: {}", failure.what());
    }
    std::vector<std::function<void()>> then;
    {
        const std::scoped_lock lock(guard_);
        whole_ = whole;
        std::ranges::sort(met_, {}, &Met::identity);
        folders_.merge(walked);
        done_ = true;
        then = std::move(whenWalked_);
    }
    walkGoesOn_.notify_all();
    if (!stop.stop_requested()) {
        for (const auto& each : then) {
            each();
        }
    }
}

bool SecondNames::walked() {
    const std::scoped_lock lock(guard_);
    return done_;
}

void SecondNames::whenWalked(std::function<void()> then) {
    {
        const std::scoped_lock lock(guard_);
        if (!done_) {
            whenWalked_.push_back(std::move(then));
            return;
        }
    }
    then();
}

SecondNames::OtherNames SecondNames::of(const fs::path& file, FileIdentity identity) {
    struct stat status {};
    const nlink_t names = ::lstat(file.c_str(), &status) == 0 &&
                                  FileIdentity(status.st_dev, status.st_ino) == identity
                              ? status.st_nlink
                              : 0;
    const std::optional<FileIdentity> home = folderOf(file);
    const auto patient = std::this_thread::get_id() == maker_
                             ? std::optional(std::chrono::steady_clock::now() + patience_)
                             : std::nullopt;
    std::unique_lock lock(guard_);
    for (;;) {
        if (done_ && home && !folders_.contains(*home)) {
            takeFolderOf(file);
        }
        std::vector<fs::path> others = othersOf(file, identity, home);
        // Once as many names as the file has are found, no other is left to find.
        const bool all = names > 0 && others.size() + 1 >= names;
        if (all || (done_ && whole_)) {
            return {std::move(others)};
        }
        if (done_ || quitRequested() || (patient && std::chrono::steady_clock::now() >= *patient)) {
            return {std::move(others), false};
        }
        walkGoesOn_.wait_for(lock, quitLooks);
    }
}

std::vector<fs::path> SecondNames::othersOf(const fs::path& file, FileIdentity identity,
                                            const std::optional<FileIdentity>& home) {
    std::vector<fs::path> others;
    // What the game has met is looked at again, as a name may have been given to another file.
    const auto take = [&](const fs::path& name) {
        if (identityOf(name, false) != identity) {
            return false;
        }
        const bool beside = folderOf(name) == home;
        if (!beside || name.filename() != file.filename()) {
            others.push_back(beside ? file.parent_path() / name.filename() : name);
        }
        return true;
    };
    const auto metName = [this](const Met& met) {
        return metFolders_[met.folder] / (metNames_.data() + met.name);
    };
    if (done_) {
        const auto [from, to] = std::ranges::equal_range(met_, identity, {}, &Met::identity);
        for (const Met& met : std::ranges::subrange(from, to)) {
            take(metName(met));
        }
    } else {
        for (const Met& met : met_) {
            if (met.identity == identity) {
                take(metName(met));
            }
        }
    }
    const auto [since, until] = names_.equal_range(identity);
    for (auto name = since; name != until;) {
        if (take(name->second)) {
            ++name;
        } else {
            known_.erase(name->second);
            name = names_.erase(name);
        }
    }
    std::ranges::sort(others, {}, [&file](const fs::path& name) {
        return std::tuple(name.parent_path() != file.parent_path(), name);
    });
    const auto [end, last] = std::ranges::unique(others);
    others.erase(end, last);
    return others;
}

void SecondNames::know(const fs::path& file, FileIdentity identity) {
    // What a link leads to goes by its own names.
    if (identityOf(file, false) == identity) {
        const std::scoped_lock lock(guard_);
        add(identity, file);
    }
}

void SecondNames::add(FileIdentity identity, const fs::path& name) {
    const auto [was, fresh] = known_.try_emplace(name, identity);
    if (!fresh && was->second == identity) {
        return;
    }
    if (!fresh) {
        const auto [from, to] = names_.equal_range(was->second);
        for (auto other = from; other != to; ++other) {
            if (other->second == name) {
                names_.erase(other);
                break;
            }
        }
        was->second = identity;
    }
    names_.emplace(identity, name);
}

void SecondNames::takeFolderOf(const fs::path& file) {
    const fs::path folder = file.parent_path();
    std::error_code error;
    for (fs::directory_iterator entry(folder.empty() ? fs::path(".") : folder, error), end;
         !error && entry != end; entry.increment(error)) {
        const fs::path name = folder / entry->path().filename();
        struct stat status {};
        if (::lstat(name.c_str(), &status) == 0 && S_ISREG(status.st_mode) && status.st_nlink > 1) {
            add({status.st_dev, status.st_ino}, name);
        }
    }
    if (error) {
        nameUnlisted(folder, error);
    }
    if (const std::optional<FileIdentity> home = folderOf(file)) {
        folders_.insert(*home);
    }
}

SecondNames& secondNames() {
    return shared<SecondNames>();
}

std::optional<std::string> secondNameOf(const fs::path& file, const SecondNames::OtherNames& others,
                                        const IsOwnName& isOwn) {
    for (const fs::path& other : others.names) {
        if (!isOwn || !isOwn(other)) {
            return fmt::format("is the file of {} too, under a second name",
                               other.parent_path() == file.parent_path() ? other.filename().string()
                                                                         : other.string());
        }
    }
    if (!others.whole) {
        return std::string("has other names that the game could not all look for");
    }
    return std::nullopt;
}

std::optional<std::string> secondNameAt(const fs::path& file, const IsOwnName& isOwn) {
    struct stat status {};
    if (::lstat(file.c_str(), &status) != 0 || !S_ISREG(status.st_mode) || status.st_nlink < 2) {
        return std::nullopt;
    }
    return secondNameOf(file, secondNames().of(file, {status.st_dev, status.st_ino}), isOwn);
}

}  // namespace engine::files
