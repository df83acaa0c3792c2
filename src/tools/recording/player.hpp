#pragma once

#include "tools/recording/recorder.hpp"

namespace quillon {

/// Hands out the events of a recording when their time has come.
class GPPlayer {
public:
    using EventHandler = Callback<void(const RecordedEvent&)>;

    /// Starts now, by that clock. `onFinish` is called at every update after the last event.
    GPPlayer(std::shared_ptr<const Recording> gameData, EventHandler eventHandler,
             Callback<float()> clock, Callback<> onFinish);

    void update();
    void doNextEvent();
    int nextIndex() const { return index_; }

    float time() const { return currentTimeFunc_() - startTime_; }
    /// Going back by more than a frame plays the events again, from `minIndex`.
    void setTime(float time);
    /// The time of the last event.
    float totalTime() const;

    int minIndex = 0;

private:
    int eventCount() const { return gameData_ ? gameData_->eventCount() : 0; }

    std::shared_ptr<const Recording> gameData_;
    EventHandler eventHandler_;
    Callback<> onFinish_;
    Callback<float()> currentTimeFunc_;
    int index_ = 0;
    float startTime_;
};

}  // namespace quillon
