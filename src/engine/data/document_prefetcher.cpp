#include "engine/data/document_prefetcher.hpp"

#include <sys/stat.h>

#include <algorithm>
#include <set>

#include "engine/runtime/files.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/worker_threads.hpp"

namespace engine {
namespace {

/// A level names a few dozen documents, each a millisecond or two to parse.
constexpr int threadCount = 3;

/// "Things/lamp.yaml" for "/Things/lamp#shade", as loading by path reads it.
std::string documentFileOf(std::string_view path) {
    path.remove_prefix(path.starts_with('/') ? 1 : 0);
    return std::string(path.substr(0, path.find('#'))) + ".yaml";
}

/// The files of the content paths among the scalars of `node`.
void collectNamed(const Node& node, std::set<std::string>& files) {
    if (node.isScalar()) {
        if (const std::string& text = node.text(); text.size() > 1 && text.starts_with('/')) {
            files.insert(documentFileOf(text));
        }
    } else if (node.isList()) {
        for (const Node& item : node.items()) {
            collectNamed(item, files);
        }
    } else if (node.isMap()) {
        for (const Node& entry : node.entries()) {
            collectNamed(entry, files);
        }
    }
}

}  // namespace

DocumentPrefetcher::~DocumentPrefetcher() {
    stopWorkers(mutex_, stopping_, wanted_, threads_);
}

void DocumentPrefetcher::prefetch(std::string_view path) {
    const std::lock_guard lock(mutex_);
    if (threads_.empty()) {
        folders_ = launchOptions().contentDirs;
        for (int count = 0; count < threadCount; ++count) {
            threads_.emplace_back([this] { work(); });
        }
    }
    queue(documentFileOf(path));
}

std::optional<Node> DocumentPrefetcher::take(const std::string& file) {
    std::unique_lock lock(mutex_);
    const auto [found, fresh] = jobs_.try_emplace(file);
    Job& job = found->second;
    if (fresh || job.stage == Stage::Taken || job.stage == Stage::Waiting) {
        if (job.stage == Stage::Waiting) {
            std::erase(queue_, file);
        }
        job.stage = Stage::Taken;
        return std::nullopt;
    }
    parsed_.wait(lock, [&] { return job.stage == Stage::Parsed; });
    Job done = std::move(job);
    job = Job{.stage = Stage::Taken};
    lock.unlock();
    if (!done.stamp || stampOf(file) != done.stamp) {
        return std::nullopt;
    }
    if (done.error) {
        std::rethrow_exception(done.error);
    }
    return std::move(done.document);
}

void DocumentPrefetcher::forget() {
    const std::lock_guard lock(mutex_);
    ++generation_;
    queue_.clear();
    std::erase_if(jobs_, [](const auto& entry) {
        return entry.second.stage == Stage::Waiting || entry.second.stage == Stage::Parsed;
    });
}

void DocumentPrefetcher::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    parsed_.wait(lock, [this] { return queue_.empty() && parsing_ == 0; });
}

void DocumentPrefetcher::work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wanted_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (stopping_) {
            return;
        }
        const std::string file = std::move(queue_.front());
        queue_.pop_front();
        // Nothing erases a job while it is parsed, so this stays valid.
        Job& job = jobs_.at(file);
        job.stage = Stage::Parsing;
        ++parsing_;
        const int generation = generation_;
        lock.unlock();

        Job done = read(file);
        std::set<std::string> named;
        if (done.document) {
            collectNamed(*done.document, named);
        }

        lock.lock();
        // What was read before a `forget` may be out of date: the caller parses it again then.
        if (generation == generation_) {
            job = std::move(done);
            for (const std::string& each : named) {
                queue(each);
            }
        }
        job.stage = Stage::Parsed;
        --parsing_;
        parsed_.notify_all();
    }
}

DocumentPrefetcher::Job DocumentPrefetcher::read(const std::string& file) const {
    Job done;
    // Stamped before it is read, so that a writing in between shows as a change.
    done.stamp = stampOf(file);
    if (!done.stamp) {
        return done;
    }
    files::Reading text;
    try {
        text = files::readUpTo(done.stamp->path, Node::longestText);
    } catch (const std::exception&) {
        text = {};
    }
    if (text.oversized) {
        done.error = std::make_exception_ptr(Node::oversized(file, *text.oversized));
        return done;
    }
    if (!text.bytes) {
        done.stamp.reset();
        return done;
    }
    try {
        done.document = Node::parse(*text.bytes, file);
    } catch (...) {
        done.error = std::current_exception();
    }
    return done;
}

void DocumentPrefetcher::queue(const std::string& file) {
    if (jobs_.try_emplace(file).second) {
        queue_.push_back(file);
        wanted_.notify_one();
    }
}

std::optional<DocumentPrefetcher::Stamp> DocumentPrefetcher::stampOf(
    const std::string& file) const {
    // The first folder that has it, as `files::findContent` answers.
    for (const std::filesystem::path& folder : folders_) {
        std::filesystem::path candidate = folder / file;
        struct stat status {};
        if (::stat(candidate.c_str(), &status) == 0) {
            return Stamp{std::move(candidate),
                         status.st_mtim.tv_sec * 1'000'000'000LL + status.st_mtim.tv_nsec,
                         status.st_size, status.st_ino};
        }
        if (::lstat(candidate.c_str(), &status) == 0) {
            // A link that leads nowhere, which is not read ahead: the direct read names it.
            return std::nullopt;
        }
    }
    return std::nullopt;
}

}  // namespace engine
