/*
 * Turns a body's sideways speed into a bend to one side and then back to rest. The base class
 * picks the side on entry, and each subclass maps it to a clip, plays that and queues its resting
 * clip behind it.
 */
#include "animation/props/brushed_props.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"

namespace quillon {

// Without a body or sideways speed there is no side to pick, so nothing plays. A prop mirrored to
// -1 and brushed at speed 3 compares false with true, and so bends to its own left.
void BrushedProp::whenTriggerEntered(engine::Collider& other) {
    const float sideways = other.body() ? other.body()->velocity().x : 0.0f;
    if (sideways != 0.0f) {
        brush((transform().localScale().x > 0.0f) == (sideways > 0.0f));
    }
}

Ref<ITBAnimation> PlayAnimOnTrigger::anim() const {
    return anim_ ? anim_ : componentInChildren<ITBAnimation>(true);
}

void PlayAnimOnTrigger::playAnim(int clip) {
    // Speed belongs to the state each call returns, so the bend and the queued idle both need it
    // set.
    anim()->crossFade(clip, TBAnimationController::crossFadeTime)->speed = speed;
    addIdleToQueue();
}

void PlayAnimOnTrigger::addIdleToQueue() {
    anim()->addToQueue(idleAnim)->speed = speed;
}

void PlayAnimOnTrigger::describe(engine::TypeBuilder<PlayAnimOnTrigger>& type) {
    type.field("idleAnim", &PlayAnimOnTrigger::idleAnim)
        .field("rightAnim", &PlayAnimOnTrigger::rightAnim)
        .field("leftAnim", &PlayAnimOnTrigger::leftAnim)
        .field("speed", &PlayAnimOnTrigger::speed)
        .field("_anim", &PlayAnimOnTrigger::anim_);
}
ENGINE_REGISTER(PlayAnimOnTrigger);

void KXBendAnimation2D::playAnim(const std::string& state) {
    anim->crossFade(state);
    anim->crossFadeQueued(defaultState);
}

void KXBendAnimation2D::describe(engine::TypeBuilder<KXBendAnimation2D>& type) {
    type.field("anim", &KXBendAnimation2D::anim)
        .field("defaultState", &KXBendAnimation2D::defaultState)
        .field("rightBendState", &KXBendAnimation2D::rightBendState)
        .field("leftBendState", &KXBendAnimation2D::leftBendState);
}
ENGINE_REGISTER(KXBendAnimation2D);

}  // namespace quillon
