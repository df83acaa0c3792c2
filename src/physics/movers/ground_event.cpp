/*
 * Polls the mover in each physics step and passes a change on to the selected listeners once its
 * delay has run out. `actions_` caches the callbacks that `selectedEvents` picks, so
 * `refreshActions` must follow a change of the selection or of the authored calls. Graph input can
 * change the selection at run time: the old listeners are told false, the new ones the present
 * state.
 */
#include "physics/movers/ground_event.hpp"

#include "physics/movers/base_mover.hpp"

namespace quillon {

namespace {

int bitOf(int listener) {
    // Numbers wrap at 32, so listener 33 shares the bit of listener 1. The shift is unsigned
    // because bit 31 is the sign bit of an `int`.
    return static_cast<int>(1u << (listener & 31));
}

}  // namespace

Callback<void(bool)> NVMoverOnGroundEvent::BoolEvent::findAction(int index) const {
    // The callback holds its own copy of the call, and looks for the target and method each time
    // it runs. `at` throws on an index out of range.
    return [call = authored.calls.at(index)](bool value) {
        if (call.target && engine::hasMethod(*call.target, call.method)) {
            engine::callMethod(*call.target, call.method, std::array{Value(value)});
        }
    };
}

Value NVMoverOnGroundEvent::handleInput(int /*port*/, const Value& payload) {
    const int choice = payload.asInt();
    const bool special = choice == allListeners || choice == switchedOff;
    // Repeating one of the constants does nothing, but repeating a listener's number tells it
    // false and then the present state again.
    if (special && choice == selectedEvents) {
        return {};
    }
    if (selectedEvents != switchedOff) {
        // Must come before the refresh, while `actions_` still holds the old listeners.
        fireActions(false);
    }
    selectedEvents = special ? choice : bitOf(choice);
    setEnabled(choice != switchedOff);
    if (choice != switchedOff) {
        refreshActions();
        fireActions(mover->onGround());
    }
    return {};
}

bool NVMoverOnGroundEvent::hasEvent(int index) const {
    // `allListeners` is -1, which has every bit set, so it needs no case of its own.
    return (selectedEvents & bitOf(index)) != 0;
}

void NVMoverOnGroundEvent::refreshActions() {
    actions_.clear();
    for (int i = 0; i < std::ssize(onGroundChanged.authored.calls); ++i) {
        if (hasEvent(i)) {
            actions_.push_back(onGroundChanged.findAction(i));
        }
    }
}

void NVMoverOnGroundEvent::fireActions(bool value) const {
    // Runs over a copy, because a listener may reach `handleInput` and rebuild `actions_`
    // meanwhile.
    for (const Callback<void(bool)>& action : std::vector(actions_)) {
        // Flips the value when `reportReverse` is set.
        action(value != reportReverse);
    }
}

void NVMoverOnGroundEvent::whenCreated() {
    // Calls the event itself, so neither the selection nor `reportReverse` plays a part.
    onGroundChanged(false);
    refreshActions();
}

void NVMoverOnGroundEvent::eachPhysicsStep() {
    const bool grounded = mover->onGround();
    // Landing is timed from the last moment in the air, and leaving from the end of the grounded
    // time. With `groundDelay` 0.2 and air last seen at 5.0, a landing is reported after 5.2.
    const float due =
        grounded ? mover->lastAirTime() + groundDelay : mover->lastGroundTime() + airDelay;
    if (grounded != onGround && engine::time::now() > due) {
        onGround = grounded;
        fireActions(grounded);
    }
}

void NVMoverOnGroundEvent::describe(engine::TypeBuilder<NVMoverOnGroundEvent>& type) {
    type.field("mover", &NVMoverOnGroundEvent::mover)
        .field("onGroundChanged", &NVMoverOnGroundEvent::onGroundChanged)
        .field("reportReverse", &NVMoverOnGroundEvent::reportReverse)
        .field("groundDelay", &NVMoverOnGroundEvent::groundDelay)
        .field("airDelay", &NVMoverOnGroundEvent::airDelay)
        .field("selectedEvents", &NVMoverOnGroundEvent::selectedEvents);
}
ENGINE_REGISTER(NVMoverOnGroundEvent);

}  // namespace quillon
