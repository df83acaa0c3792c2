/*
 * Steps fired actions from one list that a shared manager holds. Firing rewinds an action and puts
 * it on the list, and each physics step then advances it through `UpdateAction`. An action that
 * reaches its end raises its finish event at once, but leaves the list only when the next step
 * finds it finished. The stopped flag mirrors membership of the list, so both must change
 * together.
 */
#include "foundation/actions/action.hpp"

#include "foundation/collections/common_collections.hpp"

namespace quillon {

namespace {

struct Runner {
    Ref<ActionManager> instance;
};

}  // namespace

void IAction::joinRunner() {
    ActionManager::SharedInstance()->addNewAction(shared_from_this());
}

void IAction::raiseFinish() {
    onFinish(*this, ActionEventArgs{pocket});
}

AbstractAction::AbstractAction(float totalTime) : IAction(true), totalTime(totalTime) {}

void AbstractAction::fire() {
    pureFire();
}

void AbstractAction::pureFire() {
    time = 0;
    isFinished_ = false;
    // An action still on the list is only rewound, since a second entry would advance it twice per
    // step.
    if (stopped()) {
        joinRunner();
    }
}

void AbstractAction::stop() {
    isFinished_ = true;
    clearFinishEvent();
    time = totalTime;
}

void AbstractAction::UpdateAction(float deltaTime) {
    time += deltaTime;
    // With a `totalTime` of 0 the first step goes straight to the end, so `Progress` is not asked
    // to divide by zero.
    if (time < totalTime) {
        Update(deltaTime, BendProgress(moveType, Progress()));
        return;
    }
    // Set before the callbacks: one that fires this action again clears the flag, and the action
    // then runs on from 0 in its old entry.
    isFinished_ = true;
    Update(deltaTime, 1);
    raiseFinish();
}

float AbstractAction::BendProgress(MoveType type, float progress) {
    // A progress of 0.25 becomes 0.15625 for Soft, 0.0625 for EaseIn and 0.4375 for EaseOut.
    switch (type) {
        case MoveType::Soft:
            return progress * progress * (3 - 2 * progress);
        case MoveType::EaseIn:
            return progress * progress;
        case MoveType::EaseOut:
            return progress * (2 - progress);
        default:
            return progress;
    }
}

Ref<ActionManager> ActionManager::SharedInstance() {
    Ref<ActionManager>& instance = engine::shared<Runner>().instance;
    if (!instance) {
        instance = engine::createObject("Action Manager")->addComponent<ActionManager>();
    }
    return instance;
}

void ActionManager::addNewAction(std::shared_ptr<IAction> action) {
    action->setStopped(false);
    actions_.push_back(std::move(action));
}

void ActionManager::whenCreated() {
    if (engine::shared<Runner>().instance) {
        engine::log::info("sdfdsf");
    }
}

void ActionManager::whenStarted() {
    if (engine::shared<Runner>().instance != this) {
        engine::destroy(object());
    }
}

void ActionManager::eachPhysicsStep() {
    // By index: listeners fire further actions, which have their first update in this same step.
    for (int i = 0; i < std::ssize(actions_);) {
        // A copy, because an update may add actions and so move the vector's storage.
        const std::shared_ptr<IAction> action = actions_[i];
        if (action->IsFinished()) {
            action->setStopped(true);
            // `i` stays, as another entry may now stand in this slot.
            CommonCollections::FastRemoveAt(actions_, i);
        } else {
            action->UpdateAction(engine::time::delta());
            ++i;
        }
    }
}
ENGINE_REGISTER(ActionManager);

}  // namespace quillon
