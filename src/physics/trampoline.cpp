/*
 * Throws bodies that enter a trigger, and lets each body's listener refuse. whenTriggerEntered
 * filters the collider, settles the mode and asks the listener, and launch then moves the body,
 * plays the animation and effect, and reports through onThrow. Both setEnabled and launch write
 * lastThrowTime_, which holds back the next throw for rethrowDelay seconds.
 */
#include "physics/trampoline.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "engine/physics/all.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "level_objects/effects/full_effect_cash.hpp"
#include "logic/damage/side_data.hpp"
#include "logic/damage/sided.hpp"

namespace quillon {

namespace {

constexpr float rethrowDelay = 0.3f;

}  // namespace

// Switching off counts as a throw: a trampoline switched on again within 0.3 seconds still refuses
// bodies until that time is over.
void NVTrampoline::setEnabled(bool enabled) {
    component<engine::Collider>()->setEnabled(enabled);
    if (!enabled) {
        lastThrowTime_ = engine::time::now();
    }
}

// Uses h = v² / 2g, with the minus sign cancelling a downward gravity. A speed of 10 under a
// gravity of -10 gives 100 * -0.5 / -10 = 5. The height counts from where the throw starts, so
// throwStartYOffset is not included.
float NVTrampoline::velocityToHeight(float speed) {
    return speed * speed * -0.5f / engine::physics::gravity().y;
}

void NVTrampoline::whenCreated() {
    if (!tr) {
        tr = transform();
    }
    if (effectCash) {
        effectCash->ensureInitialization();
    }
}

void NVTrampoline::whenTriggerEntered(engine::Collider& other) {
    const Ref<engine::Body> body = other.body();
    // The delay belongs to the trampoline and not to the body, so a second body arriving within it
    // is not thrown either.
    if (!body || body->isKinematic() || engine::time::now() < lastThrowTime_ + rethrowDelay) {
        return;
    }
    Ref<KXSided> attacker;
    const Mode mode =
        KXSideData::Shared()->canDamage(other, side, attacker) ? Mode::Fast : Mode::Slow;
    // A trigger collider can cause a fast throw but not a slow one, so a body's sensor areas do
    // not bounce it by themselves.
    if (mode == Mode::Slow && other.isTrigger()) {
        return;
    }
    const Ref<Listener> listener = body->component<Listener>();
    // A body without a listener is thrown without asking. A refusal skips launch, so it does not
    // start the delay.
    if (!listener || listener->throwedByTrampoline(this, mode, other, controlDisableTime)) {
        launch(*body, mode);
    }
}

void NVTrampoline::launch(engine::Body& body, Mode mode) {
    const bool fast = mode == Mode::Fast;
    if (animController) {
        animController->playOneTime(fast ? fastJumpAnim : slowJumpAnim);
    }
    const Vec2 up = tr->up();
    // Each throw starts from the same point above the trampoline, wherever the body came in, and
    // the velocity is replaced rather than added to. With a maxImpulse of 20, a body of mass 2
    // gets at most 10, even if the mode asks for 15.
    body.setPosition(Vec2(tr->position()) + up * throwStartYOffset);
    body.setVelocity(
        up * std::min(fast ? fastThrowVelocity : slowThrowVelocity, maxImpulse / body.mass()));

    if (fast && effectCash) {
        effectCash->PlayEffect(effectIndex, tr->parent(), tr->localPosition())
            ->transform()
            .setRotation(tr->rotation());
    }
    lastThrowTime_ = engine::time::now();
    // Comes last, so that handlers find the body already moved and moving at its new velocity.
    onThrow(mode, body);
}

void NVTrampoline::describe(engine::TypeBuilder<NVTrampoline>& type) {
    type.field("animController", &NVTrampoline::animController)
        .field("slowJumpAnim", &NVTrampoline::slowJumpAnim)
        .field("fastJumpAnim", &NVTrampoline::fastJumpAnim)
        .field("slowThrowVelocity", &NVTrampoline::slowThrowVelocity)
        .field("fastThrowVelocity", &NVTrampoline::fastThrowVelocity)
        .field("maxImpulse", &NVTrampoline::maxImpulse)
        .field("side", &NVTrampoline::side)
        .field("tr", &NVTrampoline::tr)
        .field("controlDisableTime", &NVTrampoline::controlDisableTime)
        .field("effectCash", &NVTrampoline::effectCash)
        .field("effectIndex", &NVTrampoline::effectIndex);
}
ENGINE_REGISTER(NVTrampoline);

bool NVTrampolineJumperAdapter::throwedByTrampoline(NVTrampoline* trampoline,
                                                    NVTrampoline::Mode mode,
                                                    engine::Collider& throwedCollider,
                                                    float controlDisabledTime) {
    // The answer goes back unchanged, so a refusal from the distant listener stops the throw. The
    // listener must be set before a body with this adapter is thrown.
    return listener->throwedByTrampoline(trampoline, mode, throwedCollider, controlDisabledTime);
}

void NVTrampolineJumperAdapter::describe(engine::TypeBuilder<NVTrampolineJumperAdapter>& type) {
    type.field("listener", &NVTrampolineJumperAdapter::listener);
}
ENGINE_REGISTER(NVTrampolineJumperAdapter);

}  // namespace quillon
