/*
 * Moves a value towards a target over several frames and sends it on each one. Setting a target
 * switches the node on, and eachFrame advances it until the subclass says it has arrived. The
 * subclasses supply the stepping and decide what a jump does to a motion under way.
 */
#include "logic/values/smoothers.hpp"

#include "foundation/actions/settling.hpp"
#include "foundation/maths/mathf2.hpp"

namespace quillon {

Value Smoother::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::SetTarget:
            // Needed even when hurrying: the number and colour versions of jumpTo leave target
            // alone.
            aimAt(payload);
            if (Settling::hurries(this)) {
                const Settling::Ending ending(this);
                jumpTo(payload);  // A settling level has no time to go there in.
                fireTrigger(Out::Value, now());
                break;
            }
            setEnabled(true);
            break;
        case In::Jump:
            jumpTo(payload);
            fireTrigger(Out::Value, now());
            break;
        case In::SetPace:
            // This is a speed for numbers and vectors but a duration for colours, where more means
            // slower.
            pace() = payload.asFloat();
            break;
    }
    return {};
}

void Smoother::eachFrame() {
    if (advance()) {
        // Switched off before the last value is sent, so a listener that answers with a new target
        // can switch it on again.
        setEnabled(false);
    }
    fireTrigger(Out::Value, now());
}

bool KXModifierSmoothFloat::advance() {
    value = Mathf2::moveBy(value, target, engine::time::delta() * velocity);
    // Only exact equality ends the motion, so moveBy has to land on the target itself.
    return value == target;
}

void KXModifierSmoothFloat::describe(engine::TypeBuilder<KXModifierSmoothFloat>& type) {
    type.base<Smoother>()
        .field("velocity", &KXModifierSmoothFloat::velocity)
        .field("value", &KXModifierSmoothFloat::value)
        .field("target", &KXModifierSmoothFloat::target);
}
ENGINE_REGISTER(KXModifierSmoothFloat);

void KXModifierSmoothVector3::jumpTo(const Value& payload) {
    value = payload.asVector();
    // The target moves along and the node stops, so unlike the number version it does not travel
    // on afterwards.
    target = value;
    setEnabled(false);
}

bool KXModifierSmoothVector3::advance() {
    value = engine::moveTowards(value, target, engine::time::delta() * velocity);
    return value == target;
}

void KXModifierSmoothVector3::describe(engine::TypeBuilder<KXModifierSmoothVector3>& type) {
    type.base<Smoother>()
        .field("velocity", &KXModifierSmoothVector3::velocity)
        .field("value", &KXModifierSmoothVector3::value)
        .field("target", &KXModifierSmoothVector3::target);
}
ENGINE_REGISTER(KXModifierSmoothVector3);

void KXModifierSmoothColor::aimAt(const Value& payload) {
    target = payload.asColor();
    // Starting from the present colour avoids a leap when the target changes midway; the new blend
    // takes a full period.
    start_ = current;
    startTime_ = engine::time::now();
}

void KXModifierSmoothColor::jumpTo(const Value& payload) {
    current = payload.asColor();
    setEnabled(false);
}

bool KXModifierSmoothColor::advance() {
    const float elapsed = engine::time::now() - startTime_;
    // A period of zero or less arrives at once and never reaches the division. With 0.3, an
    // elapsed 0.15 gives the halfway colour.
    const bool arrived = period <= 0 || elapsed > period;
    current = arrived ? target : engine::lerpUnclamped(start_, target, elapsed / period);
    return arrived;
}

void KXModifierSmoothColor::describe(engine::TypeBuilder<KXModifierSmoothColor>& type) {
    type.base<Smoother>()
        .field("period", &KXModifierSmoothColor::period)
        .field("target", &KXModifierSmoothColor::target)
        .field("current", &KXModifierSmoothColor::current);
}
ENGINE_REGISTER(KXModifierSmoothColor);

}  // namespace quillon
