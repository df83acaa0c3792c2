/*
 * Steps through a recording's events in order, handing over those whose time is at or before the
 * time played.
 */
#include "tools/recording/player.hpp"

namespace quillon {

// startTime_ calls the stored clock, so currentTimeFunc_ must stay declared before it: members are
// initialised in declaration order.
GPPlayer::GPPlayer(std::shared_ptr<const Recording> gameData, EventHandler eventHandler,
                   Callback<float()> clock, Callback<> onFinish)
    : gameData_(std::move(gameData)),
      eventHandler_(std::move(eventHandler)),
      onFinish_(std::move(onFinish)),
      currentTimeFunc_(std::move(clock)),
      startTime_(currentTimeFunc_()) {}

void GPPlayer::update() {
    const float played = time();
    index_ = std::max(index_, minIndex);
    // Catches up within one call: if 3 s have been played, events at 1, 2 and 3 s go out together
    // and one at 4 s waits.
    while (index_ < eventCount()) {
        if (played < (*gameData_)[index_].time()) {
            return;
        }
        doNextEvent();
    }
    onFinish_();
}

void GPPlayer::doNextEvent() {
    // Moved on first, so that a faulty event is not tried again in every frame.
    if (index_ < eventCount()) {
        eventHandler_((*gameData_)[index_++]);
    }
}

void GPPlayer::setTime(float time) {
    const float start = currentTimeFunc_() - time;
    // With the clock at 100 and a start of 90, setTime(4) moves the start to 96, which is later by
    // more than a frame, so the events begin again at minIndex. Going forward keeps the index, and
    // update() catches up.
    if (startTime_ < start - engine::time::delta()) {
        index_ = minIndex;
    }
    startTime_ = start;
}

float GPPlayer::totalTime() const {
    return eventCount() == 0 ? 0.0f : (*gameData_)[eventCount() - 1].time();
}

}  // namespace quillon
