/*
 * Advances callbacks on a list, and takes each off once its time is reached. `dueInPass_` marks
 * off the entries that a pass covers from those added during it.
 */
#include "foundation/actions/timed_callbacks.hpp"

namespace quillon {

void NVActionManager::action::stop() {
    updateProgress = nullptr;
    onFinish = nullptr;
    currentTime = time;
}

NVActionManager::Handle NVActionManager::doTimedAction(float time,
                                                       Callback<void(float)> updateProgress,
                                                       Callback<> onFinish) {
    return actions_.emplace_back(
        std::make_shared<action>(action{0, time, std::move(updateProgress), std::move(onFinish)}));
}

void NVActionManager::Update(float deltaTime) {
    dueInPass_ = count();
    for (int i = 0; i < dueInPass_;) {
        const Handle entry = actions_[i];
        entry->currentTime += deltaTime;
        if (!entry->isFinished()) {
            entry->updateProgress(entry->currentTime / entry->time);
            ++i;
            continue;
        }
        // Off the list before its callbacks run, so that one that throws leaves the list whole.
        --dueInPass_;
        // The last due entry fills the gap. With A, B, C due and D just added, removing A leaves
        // C, B, D, and slot 0 is looked at again.
        actions_[i] = actions_[dueInPass_];
        actions_.erase(actions_.begin() + dueInPass_);
        entry->updateProgress(1);
        entry->onFinish();
        // A handle kept by the caller no longer holds on to what the callbacks captured.
        entry->updateProgress = nullptr;
        entry->onFinish = nullptr;
    }
}

void NVActionManager::stopAllActions() {
    for (const Handle& entry : actions_) {
        entry->stop();
    }
    actions_.clear();
    // Ends a pass under way when a callback calls this.
    dueInPass_ = 0;
}

}  // namespace quillon
