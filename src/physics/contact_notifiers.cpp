#include "physics/contact_notifiers.hpp"

#include "engine/physics/all.hpp"

namespace quillon {

namespace {

constexpr float leastPassInterval = 0.3f;

}  // namespace

ENGINE_REGISTER(FixedUpdateNotifier);
ENGINE_REGISTER(Collision2DNotifier);
ENGINE_REGISTER(CollisionEnter2DNotifier);
ENGINE_REGISTER(Trigger2DNotifier);
ENGINE_REGISTER(Trigger2DEnterExitNotifier);

void NamedMethodNotifier::notify(std::initializer_list<Value> arguments) const {
    if (target && engine::hasMethod(*target, methodName)) {
        engine::callMethod(*target, methodName, arguments);
    }
}

void NamedMethodNotifier::describe(engine::TypeBuilder<NamedMethodNotifier>& type) {
    type.field("methodName", &NamedMethodNotifier::methodName)
        .field("target", &NamedMethodNotifier::target);
}

void Trigger2DSerializableNotifier::whenTriggerStayed(engine::Collider& other) {
    notify({other});
}
ENGINE_REGISTER(Trigger2DSerializableNotifier);

void Trigger2DEnterExitSerializableNotifier::Event::AddListener(engine::Object& listener,
                                                                std::string method) {
    authored.calls.push_back({listener, std::move(method)});
}

void Trigger2DEnterExitSerializableNotifier::whenTriggerEntered(engine::Collider& other) {
    notify({other, true});
}

void Trigger2DEnterExitSerializableNotifier::whenTriggerExited(engine::Collider& other) {
    notify({other, false});
}
ENGINE_REGISTER(Trigger2DEnterExitSerializableNotifier);

void CollisionEnterExitNotifierSerializable::whenCollisionEntered(
    const engine::Collision& collision) {
    report(collision, true);
}

void CollisionEnterExitNotifierSerializable::whenCollisionExited(
    const engine::Collision& collision) {
    report(collision, false);
}

void CollisionEnterExitNotifierSerializable::report(const engine::Collision& collision,
                                                    bool began) const {
    if (!thisCollider || collision.own == thisCollider) {
        notify({Value::ofRecord(collision), began});
    }
}

void CollisionEnterExitNotifierSerializable::describe(
    engine::TypeBuilder<CollisionEnterExitNotifierSerializable>& type) {
    type.base<NamedMethodNotifier>().field("thisCollider",
                                           &CollisionEnterExitNotifierSerializable::thisCollider);
}
ENGINE_REGISTER(CollisionEnterExitNotifierSerializable);

void DoActionOnRbTrigger::whenTriggerEntered(engine::Collider& other) {
    const Ref<engine::Body> body = other.body();
    const float speed = body ? body->velocity().x : 0.0f;
    if (speed == 0.0f || engine::time::now() - lastTime_ <= leastPassInterval) {
        return;
    }
    lastTime_ = engine::time::now();
    const bool withFacing = (transform().localScale().x > 0.0f) == (speed > 0.0f);
    notify({withFacing ? rightParameter : leftParameter});
}

void DoActionOnRbTrigger::describe(engine::TypeBuilder<DoActionOnRbTrigger>& type) {
    type.base<NamedMethodNotifier>()
        .field("rightParameter", &DoActionOnRbTrigger::rightParameter)
        .field("leftParameter", &DoActionOnRbTrigger::leftParameter);
}
ENGINE_REGISTER(DoActionOnRbTrigger);

}  // namespace quillon
