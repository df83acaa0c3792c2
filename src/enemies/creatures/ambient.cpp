/*
 * Keeps a fly moving by starting another idle clip whenever none is playing, and lets an action
 * clip cut in.
 */
#include "enemies/creatures/ambient.hpp"

#include "animation/cutout/middle/sprite_animation.hpp"
#include "enemies/creatures/varied_pick.hpp"

namespace quillon {

namespace {

constexpr float clipSpeed = 0.5f;
constexpr float fadeTime = 0.15f;

}  // namespace

void KXRedFlyBody::playActionAnim() {
    // Played once, so that idling resumes by itself when it ends.
    anim->crossFade(actionAnim, ClipMode::Once, fadeTime)->speed = clipSpeed;
}

void KXRedFlyBody::eachFrame() {
    // Idle clips also play once; an empty state means that the last one is over.
    if (!anim->currentState()) {
        lastAnim_ = pickAnother(static_cast<int>(idleAnims.size()), lastAnim_);
        anim->playAnimation(idleAnims.at(lastAnim_), ClipMode::Once)->speed = clipSpeed;
    }
}

void KXRedFlyBody::describe(engine::TypeBuilder<KXRedFlyBody>& type) {
    type.field("anim", &KXRedFlyBody::anim)
        .field("idleAnims", &KXRedFlyBody::idleAnims)
        .field("actionAnim", &KXRedFlyBody::actionAnim)
        .method("playActionAnim", &KXRedFlyBody::playActionAnim);
}
ENGINE_REGISTER(KXRedFlyBody);
ENGINE_REGISTER(KXDWSkyHoldrin);

}  // namespace quillon
