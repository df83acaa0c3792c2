#include "tools/probes/event_probes.hpp"

#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "platform/native/norvak_plugin.hpp"

namespace quillon {

using engine::log::info;

ENGINE_REGISTER(PrintVelocity);
ENGINE_REGISTER(EffectTest);

void PrintVelocity::eachPhysicsStep() {
    const engine::Body& body = *component<engine::Body>();
    info("{} {} {}", body.velocity().x, body.velocity().y, body.angularVelocity());
}

void TestPrintEvents::describe(engine::TypeBuilder<TestPrintEvents>& type) {
    type.field("events", &TestPrintEvents::events);
}
ENGINE_REGISTER(TestPrintEvents);

void TestPrintEvents::print(Events kind, const std::string& what) const {
    if (hasMode(kind)) {
        NorvakPlugin::NativeLog(object().logName() + " " + what);
    }
}

void TestPrintEvents::whenTriggerEntered(engine::Collider& other) {
    print(triggerEvents, "trigger entered by " + other.logName());
}

void TestPrintEvents::whenTriggerStayed(engine::Collider& other) {
    print(triggerEvents, "trigger still holds " + other.logName());
}

void TestPrintEvents::whenTriggerExited(engine::Collider& other) {
    print(triggerEvents, "trigger left by " + other.logName());
}

void TestPrintEvents::eachPhysicsStep() {
    if (hasMode(rigidbodyVelocity)) {
        const Vec2 velocity = component<engine::Body>()->velocity();
        print(rigidbodyVelocity,
              fmt::format("vel: {} {} mag: {}", velocity.x, velocity.y, glm::length(velocity)));
    }
}

void FieldsTest::describe(engine::TypeBuilder<FieldsTest>& type) {
    type.field("initializeActoins", &FieldsTest::initializeActoins)
        .field("initializeActoinsWithObjectReferences",
               &FieldsTest::initializeActoinsWithObjectReferences)
        .field("fireActions", &FieldsTest::fireActions)
        .field("initializeDictionary", &FieldsTest::initializeDictionary);
}
ENGINE_REGISTER(FieldsTest);

void FieldsTest::eachFrame() {
    if (std::exchange(initializeActoins, false)) {
        makePlainActions();
    }
    if (std::exchange(initializeActoinsWithObjectReferences, false)) {
        makeActionsWithReferences();
    }
    if (std::exchange(initializeDictionary, false)) {
        someDictionary = {{"this", this}, {this, "string"}};
    }
    if (std::exchange(fireActions, false)) {
        fire();
    }
}

void FieldsTest::makePlainActions() {
    action = [](int value) { info("action is fired with parameter:{}", value); };
    for (const int number : {1, 2}) {
        actionList.add([number](int value) {
            info("action list event {} is fired with parameter:{}", number, value);
        });
    }
}

void FieldsTest::makeActionsWithReferences() {
    const Value ref(this);
    action = [ref] { info("im an object with a reference to {}", ref.toString()); };
    actionList.add([ref] { info("im an struct with a reference to {}", ref.toString()); });
    actionList.add(
        [ref](int value) { info("some struct {} and its reference: {}", value, ref.toString()); });
}

void FieldsTest::fire() {
    constexpr int parameter = 4;
    if (actionList.empty()) {
        info("actoin list is null");
    }
    actionList(parameter);
    if (!action) {
        info("action is null");
    }
    action(parameter);
}

}  // namespace quillon
