#pragma once

#include "foundation/actions/action.hpp"

namespace quillon {

/// Fires actions one after another, for as long as somebody keeps it.
class ActionSequence : public engine::Object {
public:
    std::vector<std::shared_ptr<IAction>> sequence;
    Event<ActionSequence&> onFinish;
    Value pocket;

    void fire();
    bool IsRunning() const { return isRunning_; }
    void reset();
    /// Stops it for good: it still counts as running, and so ignores `fire`.
    void stop();

private:
    void startAction();
    void action_onFinish(IAction& sender, const ActionEventArgs& args);

    std::size_t next_ = 0;
    bool isRunning_ = false;
};

}  // namespace quillon
