/*
 * Counts a delay down to zero, then marks itself stopped before raising the finish, so listeners
 * already find it finished; an early stop drops the listeners unheard.
 */
#include "foundation/actions/wait_sec.hpp"

namespace quillon {

WaitSec::WaitSec(float totalTime) : IAction(false), time(totalTime), totalTime(totalTime) {}

std::shared_ptr<WaitSec> WaitSec::ExecureDelayed(float delay, Callback<> action) {
    const auto wait = std::make_shared<WaitSec>(delay);
    wait->onFinish.add(std::move(action));
    wait->fire();
    return wait;
}

void WaitSec::stop() {
    setStopped(true);
    onFinish.clear();
}

void WaitSec::UpdateAction(float deltaTime) {
    time -= deltaTime;
    if (time <= 0) {
        setStopped(true);
        raiseFinish();
    }
}

}  // namespace quillon
