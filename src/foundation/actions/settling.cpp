#include "foundation/actions/settling.hpp"

namespace quillon {

namespace {

struct SettlingStatics {
    int depth = 0;
    std::set<std::pair<const void*, int>> seen;
};

}  // namespace

Settling::Settling() {
    ++engine::shared<SettlingStatics>().depth;
}

Settling::~Settling() {
    SettlingStatics& statics = engine::shared<SettlingStatics>();
    if (--statics.depth == 0) {
        statics.seen.clear();
    }
}

bool Settling::now() {
    const SettlingStatics* statics = engine::sharedIfMade<SettlingStatics>();
    return statics && statics->depth > 0;
}

bool Settling::firstTime(const void* object, int change) {
    return now() && engine::shared<SettlingStatics>().seen.emplace(object, change).second;
}

}  // namespace quillon
