/*
 * Keeps at most one attempt per file, in a list ordered by when each file first came to owe, and
 * drops an attempt once it answers true.
 */
#include "platform/storage/owed_writes.hpp"

#include <algorithm>

namespace quillon {

void OwedWrites::owe(const std::string& file, Attempt attempt) {
    const auto found = std::ranges::find(owed_, file, &Owed::file);
    if (found != owed_.end()) {
        found->attempt = std::move(attempt);
        return;
    }
    if (owed_.empty()) {
        // Set only for the first entry, so that further refusals do not keep putting the retry
        // off.
        nextRetry_ = Clock::now() + retryInterval;
    }
    owed_.push_back({file, std::move(attempt)});
}

void OwedWrites::settle(const std::string& file) {
    std::erase_if(owed_, [&file](const Owed& owed) { return owed.file == file; });
}

void OwedWrites::landed(const std::string& file) {
    // Comes before the retry, which would otherwise write the older bytes over the new ones.
    settle(file);
    lost_.erase(file);
    retry();
}

void OwedWrites::retry() {
    nextRetry_ = Clock::now() + retryInterval;
    // An attempt only reads and writes its own file, so none of them changes the list.
    std::erase_if(owed_, [](const Owed& owed) { return owed.attempt(); });
}

std::vector<std::string> OwedWrites::files() const {
    std::vector<std::string> files;
    for (const Owed& owed : owed_) {
        files.push_back(owed.file);
    }
    return files;
}

}  // namespace quillon
