#pragma once

#include <chrono>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace quillon {

/// Writes that the system refused (a full disk, a folder gone read-only), each kept with the
/// newest bytes of its file so that it is tried again until it lands. The storage thread owns it:
/// only its actions, and the thread itself between them, may touch it.
class OwedWrites {
public:
    /// One more go at a write. Answers true once nothing more is owed of it: it landed, or its
    /// file has become one that this run leaves as it is.
    using Attempt = std::function<bool()>;
    using Clock = std::chrono::steady_clock;

    /// How often the owed writes are tried while nothing else lands.
    static constexpr std::chrono::seconds retryInterval{2};

    /// In place of whatever was owed of that file, which is older.
    void owe(const std::string& file, Attempt attempt);
    /// A newer write of that file landed, or will never be made: what was owed of it is older,
    /// and must never be written over it.
    void settle(const std::string& file);
    /// The same, and as a write has just landed, the folder may take the others again.
    void landed(const std::string& file);
    /// Counts the change to that file as lost, as no write of it is made in this run (the file is
    /// left as it is, or the record could not be made), until a later write of it lands.
    void lose(const std::string& file) { lost_.insert(file); }
    /// Tries each once, in the order they were first owed.
    void retry();
    /// Whether `retryInterval` has passed since they were last tried.
    bool due(Clock::time_point now) const { return !owed_.empty() && now >= nextRetry_; }
    Clock::time_point nextRetry() const { return nextRetry_; }

    bool empty() const { return owed_.empty(); }
    /// The files, in the order they were first owed.
    std::vector<std::string> files() const;
    /// The files whose last change is lost.
    const std::set<std::string>& lost() const { return lost_; }

private:
    struct Owed {
        std::string file;
        Attempt attempt;
    };

    std::vector<Owed> owed_;
    std::set<std::string> lost_;
    Clock::time_point nextRetry_;
};

}  // namespace quillon
