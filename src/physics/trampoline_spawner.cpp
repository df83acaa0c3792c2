/*
 * Creates a trampoline from a template and links it to the level's graph. init spawns it, sets its
 * fast speed and routes its throws to the output ports before announcing its body and transform,
 * so whatever those outputs set off finds it fully wired. Later inputs only switch it on or off.
 */
#include "physics/trampoline_spawner.hpp"

#include "engine/physics/all.hpp"
#include "physics/trampoline.hpp"

namespace quillon {

void NVTrampolineSpawner::init(KXMap& map) {
    if (!spawnObject(&getParentTransfom(map))) {
        return;
    }
    body->fastThrowVelocity = fastVelocity;
    body->onThrow = bind([this](NVTrampoline::Mode mode, engine::Body& thrown) {
        fireTrigger(mode == NVTrampoline::Mode::Fast ? Out::FastThrow : Out::SlowThrow, thrown);
    });
    if (addRb) {
        fireTrigger(Out::Body, kinematicBody());
    }
    fireTrigger(Out::Transform, body->transform());
}

Value NVTrampolineSpawner::handleInput(int port, const Value& /*payload*/) {
    // Input that comes before the trampoline is spawned, or when there is no template, is ignored.
    if (body) {
        body->setEnabled(In{port} != In::SwitchOff);
    }
    return {};
}

Ref<engine::Transform> NVTrampolineSpawner::spawnObject(engine::Transform* under) {
    if (!trampolineRes) {
        return nullptr;
    }
    body = engine::instantiate(trampolineRes, under);
    place(body->transform());
    return body->transform();
}

Value NVTrampolineSpawner::triggerOutputForEditor(int port) {
    // Reading the Body port here can add a physics body even when addRb is false.
    return Out{port} == Out::Body && body ? Value(kinematicBody()) : Value();
}

Ref<engine::Body> NVTrampolineSpawner::kinematicBody() const {
    Ref<engine::Body> rb = body->component<engine::Body>();
    if (!rb) {
        rb = body->addComponent<engine::Body>();
        // Only a body added here is made kinematic. One that came with the template keeps its own
        // setting.
        rb->setKinematic(true);
    }
    return rb;
}

void NVTrampolineSpawner::describe(engine::TypeBuilder<NVTrampolineSpawner>& type) {
    type.base<KXModifierObj>()
        .field("trampolineRes", &NVTrampolineSpawner::trampolineRes)
        .field("fastVelocity", &NVTrampolineSpawner::fastVelocity)
        .field("addRb", &NVTrampolineSpawner::addRb);
}
ENGINE_REGISTER(NVTrampolineSpawner);

}  // namespace quillon
