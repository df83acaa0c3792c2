/*
 * Turns the steps of an action into calls on a listener, a callback or a group of other actions.
 * The timed kinds get their clock from `AbstractAction`; the timeless one ends by its callback's
 * answer.
 */
#include "foundation/actions/adapters.hpp"

namespace quillon {

void ActionAdapter::Update(float deltaTime, float progress) {
    if (listener) {
        listener->Update(*this, deltaTime, progress, pocket);
    }
}

ActionEventAdapter::ActionEventAdapter(float totalTime, UpdateEvent onUpdate)
    : AbstractAction(totalTime), OnUpdate(std::move(onUpdate)) {}

std::shared_ptr<AbstractAction> ActionEventAdapter::fireSimple(float totalTime,
                                                               Callback<void(float)> update) {
    const auto action = std::make_shared<SimpleAdapter>(totalTime);
    action->update = std::move(update);
    action->fire();
    return action;
}

void ActionEventAdapter::Update(float deltaTime, float progress) {
    OnUpdate(*this, deltaTime, progress, pocket);
}

void MultyAction::Update(float deltaTime, float) {
    // Goes over a copy, so that a callback may change `actions` meanwhile.
    for (const auto& action : std::vector(actions)) {
        action->UpdateAction(deltaTime);
    }
}

TimelessActionAdapter::TimelessActionAdapter(Update onUpdate)
    : IAction(false), onUpdate(std::move(onUpdate)) {}

void TimelessActionAdapter::UpdateAction(float deltaTime) {
    if (!onUpdate) {
        // Without a callback it leaves the runner's list at the next step, and raises no finish
        // event.
        setStopped(true);
        return;
    }
    setStopped(onUpdate(deltaTime, pocket));
    if (stopped()) {
        raiseFinish();
    }
}

}  // namespace quillon
