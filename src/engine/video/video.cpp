/*
 * Keeps the running videos in a map by rising id, and works on them in two phases of the frame.
 * The pointer phase advances them all and takes out the finished ones, and the overlay phase draws
 * the newest. The free functions reach that same map through the shared module. Only `update`
 * erases entries, so a stop takes its effect there.
 */
#include "engine/video/video.hpp"

#include <map>

#include "engine/runtime/runtime.hpp"
#include "engine/video/showing.hpp"

namespace engine::video {

namespace {

struct VideoModule : Object {
    VideoModule() {
        onPhase(Phase::Pointer, bind(&VideoModule::update));
        onPhase(Phase::Overlay, bind(&VideoModule::draw));
    }

    // Ids rise, so the last entry is the latest video. A map does not move its entries, so the
    // pointer holds until that entry is erased.
    Showing* front() { return showings.empty() ? nullptr : &showings.rbegin()->second; }

    void update() {
        if (Showing* showing = front()) {
            showing->handleInput();
        }
        // Finish callbacks wait until the loop is over, so one that asks `isPlaying` or calls
        // `play` meets a map without the finished videos.
        std::vector<Callback<>> finished;
        for (auto entry = showings.begin(); entry != showings.end();) {
            Showing& showing = entry->second;
            guarded(nullptr, [&showing] { showing.update(); });
            if (showing.isFinished()) {
                finished.push_back(showing.onFinish());
                entry = showings.erase(entry);
            } else {
                ++entry;
            }
        }
        for (const Callback<>& onFinish : finished) {
            guarded(nullptr, onFinish);
        }
    }

    void draw() {
        if (Showing* showing = front()) {
            showing->draw();
        }
    }

    std::map<int, Showing> showings;
    int lastId = 0;
};

}  // namespace

int play(Request request) {
    auto& module = shared<VideoModule>();
    module.showings.try_emplace(++module.lastId, std::move(request));
    return module.lastId;
}

void stop(int id) {
    auto& showings = shared<VideoModule>().showings;
    if (const auto found = showings.find(id); found != showings.end()) {
        found->second.stop();
    }
}

bool isPlaying() {
    // A stopped video still counts until `update` has erased it.
    return shared<VideoModule>().front() != nullptr;
}

std::string currentSubtitle() {
    const Showing* showing = shared<VideoModule>().front();
    return showing ? showing->subtitle() : std::string();
}

}  // namespace engine::video
