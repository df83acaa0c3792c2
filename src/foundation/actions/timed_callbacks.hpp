#pragma once

#include <memory>
#include <vector>

#include "foundation/core.hpp"

namespace quillon {

/// A list of timed callbacks that its owner advances, by a clock of the owner's choice.
class NVActionManager {
public:
    struct action {
        float currentTime = 0;
        float time = 0;
        Callback<void(float)> updateProgress;
        Callback<> onFinish;

        /// Nothing more is called.
        void stop();
        bool isFinished() const { return currentTime >= time; }
    };
    using Handle = std::shared_ptr<action>;

    /// The shape of an entry that would run until its callback answers true.
    struct timelessAction {
        float time = 0;
        Callback<bool(float)> update;
    };

    /// Either callback may be null. The last progress is exactly 1, and comes before `onFinish`.
    Handle doTimedAction(float time, Callback<void(float progress)> updateProgress,
                         Callback<> onFinish = {});

    /// Entries that a callback adds wait for the next call.
    void Update(float deltaTime);
    void stopAllActions();
    int count() const { return static_cast<int>(actions_.size()); }

private:
    std::vector<Handle> actions_;
    int dueInPass_ = 0;  ///< How many entries, from the front, belong to the pass under way.
};

}  // namespace quillon
