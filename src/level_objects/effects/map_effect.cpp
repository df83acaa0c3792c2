/*
 * Connects the map's wiring to pooled effects. KXMapEffect borrows one instance at a time: playAt
 * gets it from the pool and wraps the pool's handler, so that effect_ is cleared when the instance
 * goes back and later inputs can't reach one lent to somebody else. KXMapMultipleEffect holds on
 * to nothing and starts a further effect after each period.
 */
#include "level_objects/effects/map_effect.hpp"

#include "foundation/actions/settling.hpp"
#include "level_objects/effects/full_effect_cash.hpp"

namespace quillon {

void KXMapEffect::describe(engine::TypeBuilder<KXMapEffect>& type) {
    type.base<WithDepth<KXModifierObj>>()
        .property("effect", &KXMapEffect::playInfo, &KXMapEffect::setPlayInfo)
        .field("effectCash", &KXMapEffect::effectCash)
        .field("ID", &KXMapEffect::ID)
        .field("autoPlay", &KXMapEffect::autoPlay)
        .field("color", &KXMapEffect::color)
        .field("scale", &KXMapEffect::scale);
}
ENGINE_REGISTER(KXMapEffect);

void KXMapEffect::setPlayInfo(NVFullEffectPlayInfo info) {
    effectCash = info.cash;
    ID = info.effectIndex;
}

void KXMapEffect::init(KXMap& map) {
    // Must come before playAt, which uses it as the effect's parent.
    tr_ = getParentTransfom(map);
    if (autoPlay) {
        playAt(pos3());
    }
    effectCash->ensureInitialization();
}

Value KXMapEffect::handleInput(int port, const Value& payload) {
    const In input{port};
    if (input == In::Play || input == In::PlayAt) {
        if (!Settling::now()) {  // It would show a change that has already happened.
            playAt(input == In::Play ? pos3() : payload.asVector());
        }
    } else if (input == In::Tint && effect_) {
        effect_->setColor(payload.asColor());
        effect_->updateColors();
    } else if (input == In::Stop && hasActiveEffect()) {
        effect_->Stop();
    } else if (input == In::Pause && hasActiveEffect()) {
        effect_->Pause();
    } else if (input == In::HandBack && hasActiveEffect()) {
        // Runs the wrapped handler as if the effect had ended: the pool takes it back at once and
        // effect_ becomes null.
        effect_->onGoingInvisible(*effect_, false);
    }
    return {};
}

Ref<engine::Transform> KXMapEffect::spawnObject(engine::Transform* under) {
    // A parent already set by init or an earlier call wins over `under`.
    if (!tr_) {
        tr_ = under;
    }
    playAt(pos3());
    return effect_ ? effect_->Tr() : nullptr;
}

bool KXMapEffect::hasActiveEffect() const {
    return effect_ && effect_->object().activeSelf();
}

void KXMapEffect::playAt(Vec3 position) {
    if (hasActiveEffect()) {
        effect_->Resume();
        return;
    }
    effect_ = effectCash->PlayEffect(ID, tr_, position);
    // Comes before Resume, because the parts take their color when they start.
    effect_->setColor(color);
    effect_->Resume();
    engine::Transform& placed = effect_->transform();
    if (effect_->hasFlag(NVFullEffect::Flags::EffectByRotation)) {
        placed.setLocalRotation(rot);
    }
    // The pool resets the scale on reuse, so a template at 0.5 with a factor of 2 gives 1 each
    // time.
    placed.setLocalScale(placed.localScale() * scale);

    // The capture copies the pool's handler before the assignment replaces it.
    effect_->onGoingInvisible =
        bind([this, handBack = effect_->onGoingInvisible](NVFullEffect& ended, bool destroying) {
            handBack(ended, destroying);
            effect_ = nullptr;
        });
}

void KXMapEffect::whenDestroyed() {
    if (const Ref<NVFullEffect> held = effect_) {
        // The handler captures this object, so it is taken off the effect first and can't be
        // called later. `held` keeps a reference of its own, since the handler clears effect_.
        std::exchange(held->onGoingInvisible, nullptr)(*held, true);
    }
}

void KXMapMultipleEffect::describe(engine::TypeBuilder<KXMapMultipleEffect>& type) {
    type.base<WithDepth<KXModifierPos>>()
        .field("effect", &KXMapMultipleEffect::effect)
        .field("halfArea", &KXMapMultipleEffect::halfArea)
        .field("period", &KXMapMultipleEffect::period);
}
ENGINE_REGISTER(KXMapMultipleEffect);

void KXMapMultipleEffect::eachFrame() {
    if (engine::time::now() <= lastTime_ + period) {
        return;
    }
    // Counts from now, not from when the effect was due, so a long frame yields one effect and no
    // burst to catch up.
    lastTime_ = engine::time::now();
    Vec3 point = pos3();
    for (int axis = 0; axis < 3; ++axis) {
        // With a half size of 2.5, a center at 10 gives points from 7.5 to 12.5.
        point[axis] += engine::random::range(-halfArea[axis], halfArea[axis]);
    }
    effect.playAtPos(point, transform().parent());
}

}  // namespace quillon
