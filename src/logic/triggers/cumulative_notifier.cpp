/*
 * Turns the trigger events of a body, which may have several colliders, into one entry and one
 * exit for a listener. The enabled flag doubles as the mark that the trigger is occupied, so entry
 * events must also arrive while the component is disabled. The listener is called by method name.
 */
#include "logic/triggers/cumulative_notifier.hpp"

#include <array>

#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"

namespace quillon {

void NVCumulativeTriggerNotifier::setListener(engine::Object* listener, std::string method) {
    target = listener;
    methodName = std::move(method);
}

void NVCumulativeTriggerNotifier::disable(engine::Collider* leaving) {
    touchingRb_ = nullptr;
    // Reported while still enabled, so an entry that the listener causes during this call is
    // ignored.
    report(leaving, false);
    setEnabled(false);
}

void NVCumulativeTriggerNotifier::whenCreated() {
    setEnabled(false);
    if (!Collider) {
        Collider = component<engine::Collider>();
    }
}

void NVCumulativeTriggerNotifier::whenTriggerEntered(engine::Collider& other) {
    if (!enabled()) {
        touchingRb_ = other.body();
        setEnabled(true);
        report(&other, true);
    }
}

void NVCumulativeTriggerNotifier::whenTriggerExited(engine::Collider& other) {
    // One collider leaving is not enough: a body with two colliders is reported only when neither
    // touches the trigger any more.
    if (enabled() && touchingRb_ && other.body() == touchingRb_ &&
        !touchingRb_->isTouching(*Collider)) {
        disable(&other);
    }
}

void NVCumulativeTriggerNotifier::eachPhysicsStep() {
    // A destroyed body leaves a null reference and no exit to compare, so the exit is reported
    // from here.
    if (!touchingRb_) {
        disable(nullptr);
    }
}

void NVCumulativeTriggerNotifier::report(engine::Collider* other, bool entered) const {
    // Without a listener, or with a name it does not have, the report is silently dropped.
    if (target && engine::hasMethod(*target, methodName)) {
        engine::callMethod(*target, methodName, std::array{Value(other), Value(entered)});
    }
}

void NVCumulativeTriggerNotifier::describe(engine::TypeBuilder<NVCumulativeTriggerNotifier>& type) {
    type.field("target", &NVCumulativeTriggerNotifier::target)
        .field("methodName", &NVCumulativeTriggerNotifier::methodName)
        .field("Collider", &NVCumulativeTriggerNotifier::Collider);
}
ENGINE_REGISTER(NVCumulativeTriggerNotifier);

}  // namespace quillon
