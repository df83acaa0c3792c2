/*
 * Counts the living `Settling` objects and lists the objects now handing on an end. A change is
 * hurried while the count is above 0 and its object is not listed.
 */
#include "foundation/actions/settling.hpp"

#include <algorithm>

namespace quillon {

namespace {

struct SettlingStatics {
    int depth = 0;
    std::vector<const void*> ending;
};

}  // namespace

Settling::Settling() {
    ++engine::shared<SettlingStatics>().depth;
}

Settling::~Settling() {
    --engine::shared<SettlingStatics>().depth;
}

bool Settling::now() {
    const SettlingStatics* statics = engine::sharedIfMade<SettlingStatics>();
    return statics && statics->depth > 0;
}

bool Settling::hurries(const void* object) {
    const std::vector<const void*>& ending = engine::shared<SettlingStatics>().ending;
    return now() && std::ranges::find(ending, object) == ending.end();
}

// Remembers null outside settling, so the destructor removes only what was added here.
Settling::Ending::Ending(const void* object) : object_(now() ? object : nullptr) {
    if (object_) {
        engine::shared<SettlingStatics>().ending.push_back(object_);
    }
}

Settling::Ending::~Ending() {
    if (object_) {
        std::vector<const void*>& ending = engine::shared<SettlingStatics>().ending;
        // Takes out one entry, so nested endings of one object stay balanced.
        ending.erase(std::ranges::find(ending, object_));
    }
}

}  // namespace quillon
