#pragma once

#include "foundation/core.hpp"

// Components to drop on an object, to see in the log what happens to it.

namespace quillon {

/// Logs its body's velocity at each physics step.
class PrintVelocity : public engine::Component {
private:
    void eachPhysicsStep() override;
};

/// Logs the callbacks that it gets.
class TestPrintEvents : public engine::Component {
public:
    enum Events : int {
        enableDisable = 1,
        awakeStartDestroy = 2,
        rigidbodyVelocity = 4,
        triggerEvents = 8,
        onBecomeVisibleInvisible = 16,
    };

    Events events = static_cast<Events>(enableDisable | awakeStartDestroy);

    bool hasMode(Events kind) const { return (events & kind) != 0; }

    static void describe(engine::TypeBuilder<TestPrintEvents>& type);

private:
    void whenEnabled() override { print(enableDisable, "enabled"); }
    void whenDisabled() override { print(enableDisable, "disabled"); }
    void whenCreated() override { print(awakeStartDestroy, "created"); }
    void whenStarted() override { print(awakeStartDestroy, "started"); }
    void whenDestroyed() override { print(awakeStartDestroy, "destroyed"); }
    void whenBecameVisible() override { print(onBecomeVisibleInvisible, "became visible"); }
    void whenBecameInvisible() override { print(onBecomeVisibleInvisible, "became invisible"); }
    void whenTriggerEntered(engine::Collider& other) override;
    void whenTriggerStayed(engine::Collider& other) override;
    void whenTriggerExited(engine::Collider& other) override;
    void eachPhysicsStep() override;

    void print(Events kind, const std::string& what) const;
};

/// Tries out callbacks and dictionaries that hold references. Each flag does its work once.
class FieldsTest : public engine::Component {
public:
    Callback<void(int)> action;
    Event<int> actionList;
    bool initializeActoins = false;
    bool initializeActoinsWithObjectReferences = false;
    bool fireActions = false;
    bool initializeDictionary = false;
    std::vector<std::pair<Value, Value>> someDictionary;

    static void describe(engine::TypeBuilder<FieldsTest>& type);

private:
    void eachFrame() override;

    void makePlainActions();
    void makeActionsWithReferences();
    void fire();
};

/// Marks the object that an effect is tried out on.
class EffectTest : public engine::Component {};

}  // namespace quillon
