#pragma once

#include "foundation/actions/action.hpp"

namespace quillon {

/// A delay in game time. One that has run out is not wound up again by `fire`.
class WaitSec : public IAction {
public:
    float time;  ///< Seconds left.
    float totalTime;

    explicit WaitSec(float totalTime);

    static std::shared_ptr<WaitSec> ExecureDelayed(float delay, Callback<> action);

    void fire() override { joinRunner(); }
    void stop() override;
    bool IsFinished() const override { return stopped(); }
    void UpdateAction(float deltaTime) override;
};

}  // namespace quillon
