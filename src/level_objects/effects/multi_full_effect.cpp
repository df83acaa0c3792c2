/*
 * Starts one of several authored effects, at once or after its delay. The component's enabled
 * state serves as the timer: playEffect switches it on, and firing or cancelling switches it off.
 * One time and one index are kept, so at most one effect waits.
 */
#include "level_objects/effects/multi_full_effect.hpp"

#include "level_objects/effects/full_effect.hpp"

namespace quillon {

void KXMultiFullEffect::PlayInfo::describe(engine::TypeBuilder<PlayInfo>& type) {
    type.field("delay", &PlayInfo::delay).field("playInfo", &PlayInfo::playInfo);
}

void KXMultiFullEffect::describe(engine::TypeBuilder<KXMultiFullEffect>& type) {
    type.field("effects", &KXMultiFullEffect::effects)
        .field("tr", &KXMultiFullEffect::tr)
        .method("playEffect", &KXMultiFullEffect::playEffect)
        .method("cancelLastEffect", &KXMultiFullEffect::cancelLastEffect);
}
ENGINE_REGISTER(KXMultiFullEffect);

void KXMultiFullEffect::whenCreated() {
    // Nothing waits yet. Left on, the zero time_ would play the first entry in the first frame.
    setEnabled(false);
    if (!tr) {
        tr = transform();
    }
    for (const PlayInfo& entry : effects) {
        entry.playInfo.ensure();
    }
}

void KXMultiFullEffect::playEffect(int index) {
    if (index < 0 || index >= std::ssize(effects)) {
        return;
    }
    const auto chosen = static_cast<std::size_t>(index);
    if (effects[chosen].delay > 0.0f) {
        effectIndex_ = chosen;
        time_ = engine::time::now() + effects[chosen].delay;
        setEnabled(true);
    } else {
        // An effect without a delay leaves one that is waiting untouched.
        playNow(chosen);
    }
}

void KXMultiFullEffect::eachFrame() {
    if (engine::time::now() >= time_) {
        setEnabled(false);
        playNow(effectIndex_);
    }
}

void KXMultiFullEffect::playNow(std::size_t index) const {
    // Without a parent the world position serves as the local one, and the effect doesn't follow
    // `tr`.
    effects.at(index).playInfo.playAtPos(tr->position(), nullptr);
}

}  // namespace quillon
