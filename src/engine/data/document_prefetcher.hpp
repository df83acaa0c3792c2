#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <exception>
#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "engine/data/node.hpp"

namespace engine {

/// Reads and parses documents on threads of its own, ahead of the main thread's asking, and with
/// each the documents that it names by content path ("/Things/lamp"), once each. Only the content
/// folders are read here: mounted sources are left to the main thread. A parse made here is the
/// same as one made on the main thread, error included, and what nobody asks for is never reported.
class DocumentPrefetcher {
public:
    DocumentPrefetcher() = default;
    DocumentPrefetcher(const DocumentPrefetcher&) = delete;
    DocumentPrefetcher& operator=(const DocumentPrefetcher&) = delete;
    /// Waits only for the parses under way.
    ~DocumentPrefetcher();

    /// Begins on the document at a content path such as "/Things/lamp" (Things/lamp.yaml), unless
    /// it was asked for or taken before. The first call starts the threads, and fixes the content
    /// folders that they search.
    void prefetch(std::string_view path);
    /// The parse of `file` that `prefetch` began, waiting while a thread is on it, and rethrowing
    /// its error. None when no thread has begun it, when it is not in the folders, or when it has
    /// changed since it was read: the caller parses it then. Either way `file` is the caller's
    /// from now on, and is not prefetched again. Called from one thread only, the one that calls
    /// `forget`, as `forget` drops the jobs that this may be waiting on.
    std::optional<Node> take(const std::string& file);
    /// Drops whatever was read, for files that may have been written since. A file that a thread
    /// was parsing meanwhile is left to the caller from then on.
    void forget();
    /// Until every document asked for so far, and all that they name, has been parsed.
    void waitUntilIdle();

private:
    enum class Stage { Waiting, Parsing, Parsed, Taken };
    /// Which file a name finds, and what tells one writing of it from another.
    struct Stamp {
        std::filesystem::path path;
        std::int64_t writtenNs = 0;
        std::int64_t size = 0;
        std::uint64_t inode = 0;
        bool operator==(const Stamp&) const = default;
    };
    struct Job {
        Stage stage = Stage::Waiting;
        std::optional<Stamp> stamp;  ///< None when it is not in the folders.
        std::optional<Node> document;
        std::exception_ptr error;
    };

    void work();
    Job read(const std::string& file) const;
    void queue(const std::string& file);
    std::optional<Stamp> stampOf(const std::string& file) const;

    std::vector<std::filesystem::path> folders_;
    std::mutex mutex_;
    std::condition_variable wanted_;
    std::condition_variable parsed_;
    std::deque<std::string> queue_;
    std::map<std::string, Job> jobs_;
    int generation_ = 0;
    int parsing_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> threads_;
};

}  // namespace engine
