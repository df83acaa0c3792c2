/*
 * Passes physics events on, either to callbacks set in code or to a method found by name on a
 * target. The named kind gathers its arguments in the event handlers and sends them through
 * `NamedMethodNotifier::notify`, which finds the method, remembers it and checks the argument
 * count. Some handlers filter first, by collider or by speed and time.
 */
#include "physics/contact_notifiers.hpp"

#include "engine/physics/all.hpp"

namespace quillon {

namespace {

// In seconds of game time.
constexpr float leastPassInterval = 0.3f;

}  // namespace

ENGINE_REGISTER(FixedUpdateNotifier);
ENGINE_REGISTER(Collision2DNotifier);
ENGINE_REGISTER(CollisionEnter2DNotifier);
ENGINE_REGISTER(Trigger2DNotifier);
ENGINE_REGISTER(Trigger2DEnterExitNotifier);

void NamedMethodNotifier::notify(std::initializer_list<Value> arguments) const {
    if (!target) {
        return;
    }
    // Looks again when `target` has been pointed at another object. A changed `methodName` alone
    // does not cause a new search once a method has been found.
    if (!method_ || foundOn_.get() != target.get()) {
        // Looked up once; a target without the method is asked again at the next event.
        method_ = target->typeInfo().findMethod(engine::TypeInfo::addressOf(*target), methodName);
        foundOn_ = method_ ? target : Ref<engine::Object>();
        if (!method_) {
            return;
        }
    }
    // The call below receives a bare pointer without a count, so too few arguments have to be
    // caught here. Extra ones are allowed: a method that takes just the collider can serve an
    // event that sends `{other, true}`.
    if (std::ssize(arguments) < method_.member->argumentCount) {
        throw std::invalid_argument(fmt::format("'{}' of {} needs {} argument(s)", methodName,
                                                target->logName(), method_.member->argumentCount));
    }
    method_.member->call(*method_.member, method_.owner, std::data(arguments));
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
    // Appends without looking for an equal entry, so adding the same listener twice stores it
    // twice.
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
    // Without `thisCollider` the collisions of every collider on the object are reported.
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
    // A trigger without a body counts as standing still, and sideways speed is needed to tell a
    // direction. The interval is shared by all bodies, so a second one that enters 0.2 s after the
    // first is ignored.
    if (speed == 0.0f || engine::time::now() - lastTime_ <= leastPassInterval) {
        return;
    }
    // Set after the test, so ignored entries do not prolong the interval.
    lastTime_ = engine::time::now();
    // True when the body moves the way the object faces. With a scale of -1 and a speed of -2 both
    // comparisons are false, hence equal, and `rightParameter` is sent; a speed of 2 would send
    // `leftParameter`.
    const bool withFacing = (transform().localScale().x > 0.0f) == (speed > 0.0f);
    notify({withFacing ? rightParameter : leftParameter});
}

void DoActionOnRbTrigger::describe(engine::TypeBuilder<DoActionOnRbTrigger>& type) {
    // The base adds `methodName` and `target`, without which `notify` has nothing to call.
    type.base<NamedMethodNotifier>()
        .field("rightParameter", &DoActionOnRbTrigger::rightParameter)
        .field("leftParameter", &DoActionOnRbTrigger::leftParameter);
}
ENGINE_REGISTER(DoActionOnRbTrigger);

}  // namespace quillon
