/*
 * Chains actions through their finish events: each one that ends moves `next_` on and starts its
 * successor. Past the last one the sequence raises its own event. `next_` then stays at the end
 * until `reset`.
 */
#include "foundation/actions/action_sequence.hpp"

namespace quillon {

void ActionSequence::fire() {
    if (!isRunning_) {
        isRunning_ = true;
        startAction();
    }
}

void ActionSequence::reset() {
    next_ = 0;
    sequence.clear();
}

void ActionSequence::stop() {
    if (next_ < sequence.size() && !sequence[next_]->IsFinished()) {
        sequence[next_]->stop();
        sequence[next_]->onFinish.removeAllOf(*this);
    }
}

void ActionSequence::startAction() {
    if (next_ >= sequence.size()) {
        isRunning_ = false;
        onFinish(*this);
        return;
    }
    const std::shared_ptr<IAction> action = sequence[next_];
    // Subscribed before firing, because an action such as `ImmediateCall` finishes inside `fire`.
    action->onFinish.add(bind(&ActionSequence::action_onFinish));
    action->fire();
}

void ActionSequence::action_onFinish(IAction& sender, const ActionEventArgs&) {
    sender.onFinish.removeAllOf(*this);
    ++next_;
    startAction();
}

}  // namespace quillon
