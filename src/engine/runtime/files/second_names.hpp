#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <map>
#include <mutex>
#include <optional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "engine/runtime/files/reading.hpp"

namespace engine::files {

/// Of files that have more than one name (hard links), the other names that each has among the
/// game's files: anywhere in `gameFolders`, hidden names too, such as copies kept aside and writes
/// cut short, and in the folder that holds the file. Nothing tells which name such a file had
/// first, so that what one name holds may be another's, and a write of it would part the two and
/// leave the other name holding what was this one's.
///
/// Each of the game's folders is walked once a run, on a thread of its own from the start of the
/// run, which tells each plain file by which file it is; what the game itself reads and writes
/// since keeps that up to date. So a name that the game writes is a file of its own from then on,
/// and a name swapped for a file that the game met is found under that file's names. A folder that
/// cannot be walked is named in the log, and the walk goes on without it. Works from any thread.
///
/// What the walk keeps has a ceiling: a cloud folder may hold millions of files. Where it is
/// reached, the folder is named and the walk ends there; so it does once the game quits, which it
/// never holds up. A file of several names whose names have not all been found by then is told as
/// one whose other names are unknown (see `OtherNames::whole`), and is left as it is.
class SecondNames {
public:
    /// As much as the walk keeps of the game's folders by default.
    static constexpr std::size_t defaultCeiling = std::size_t{64} << 20;
    /// As long as a question on the thread that made it, the main thread, waits for the walk by
    /// default: the frame loop, and the window's close, wait on it.
    static constexpr std::chrono::milliseconds defaultPatience{2000};

    /// The other names of a file that the game has found.
    struct OtherNames {
        std::vector<std::filesystem::path> names;
        /// False where the file has more names than were found, and the walk ended before it had
        /// looked through all of the game's folders: one of those left may be another's.
        bool whole = true;
    };

    /// A plain file that the walk met, and where: small, as a folder may hold a great many.
    struct Met {
        FileIdentity identity;
        std::size_t folder = 0;
        /// Where its name starts in `metNames_`.
        std::size_t name = 0;
    };

    /// Walks `gameFolders`, keeping no more than `ceiling` bytes of what it meets; a question on
    /// this thread waits no longer than `patience` for it.
    explicit SecondNames(std::size_t ceiling = defaultCeiling,
                         std::chrono::milliseconds patience = defaultPatience);
    SecondNames(const SecondNames&) = delete;
    SecondNames& operator=(const SecondNames&) = delete;
    ~SecondNames();

    /// The names of the file that `identity` names (see `Reading::sharedFile`) other than `file`,
    /// those beside it first, each spelt as its folder is. Should the walk be under way, waits
    /// for it to end, or to find as many names as the file has, or for the game to quit; on the
    /// thread that made this, for no longer than its patience.
    OtherNames of(const std::filesystem::path& file, FileIdentity identity);
    /// Tells of a file of the game's that has just been read or written under that name.
    void know(const std::filesystem::path& file, FileIdentity identity);
    /// Whether the walk has ended, so that `of` answers at once.
    bool walked();
    /// Calls `then` once the walk has ended: at once where it has, and otherwise on the walk's
    /// thread. Not where the runtime ends first.
    void whenWalked(std::function<void()> then);

private:
    void walk(const std::stop_token& stop, const std::vector<std::filesystem::path>& roots,
              std::size_t ceiling);
    /// Takes in a folder beside a file asked about that the walk did not reach, as a store's folder
    /// that is a link to one elsewhere is.
    void takeFolderOf(const std::filesystem::path& file);
    std::vector<std::filesystem::path> othersOf(const std::filesystem::path& file,
                                                FileIdentity identity,
                                                const std::optional<FileIdentity>& home);
    void add(FileIdentity identity, const std::filesystem::path& name);

    std::mutex guard_;
    /// Told at each listing that the walk hands over, and at its end.
    std::condition_variable walkGoesOn_;
    bool done_ = false;
    /// Whether the walk ended having looked through every folder that it could open.
    bool whole_ = false;
    std::vector<std::function<void()>> whenWalked_;
    /// What the walk met, by which file each is once it has ended; a name may have become another
    /// file's since.
    std::vector<std::filesystem::path> metFolders_;
    std::vector<Met> met_;
    /// Each ended by a 0.
    std::string metNames_;
    /// The folders looked through, by which folder they are.
    std::set<FileIdentity> folders_;
    /// Names that the game has read or written since, by the file that each was then.
    std::multimap<FileIdentity, std::filesystem::path> names_;
    std::map<std::filesystem::path, FileIdentity> known_;
    const std::thread::id maker_ = std::this_thread::get_id();
    const std::chrono::milliseconds patience_;
    std::jthread walker_;
};

/// The runtime's.
SecondNames& secondNames();

/// Whether another name of a file is that file's own under another roof, as the cloud's entry of
/// a record is the record.
using IsOwnName = std::function<bool(const std::filesystem::path& other)>;

/// Why `file`, whose other names are `others`, is a second name of another file that the game
/// keeps, as "is the file of NAME too, under a second name" (NAME as it stands beside `file`, or
/// a whole path), or may be one, as "has other names that the game could not all look for"; none
/// where `isOwn` takes each other name for its own, and there are no others.
std::optional<std::string> secondNameOf(const std::filesystem::path& file,
                                        const SecondNames::OtherNames& others,
                                        const IsOwnName& isOwn = {});
/// As `secondNameOf`, of `file` as it stands now; none where it is no plain file of several names.
std::optional<std::string> secondNameAt(const std::filesystem::path& file,
                                        const IsOwnName& isOwn = {});

}  // namespace engine::files
