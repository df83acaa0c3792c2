/*
 * Plays numbered states of a clip player over a chosen part of each clip, forward or backward.
 * play() starts the cross-fade and then either leaves the clip to its player or moves the clip's
 * time through a timed action, which eachFrame() advances. The node at the end passes its port on
 * as the state number.
 */
#include "animation/props/clip_states.hpp"

#include "engine/animation/clip_player.hpp"

namespace quillon {
namespace Norvak {

using State = AnimationExtesion::AnimationState;

// Forward runs to 1 and backward to 0, each from the opposite end unless a start place is set. A 2
// second clip at speed -0.5 from 0.75 takes (0 - 0.75) * 2 / -0.5 = 3 seconds. A missing clip
// counts as having no length.
State::Stretch State::stretch(engine::ClipPlayer& player) const {
    const Ref<engine::ClipState> clip = player.state(animName);
    const float end = speed < 0.0f ? 0.0f : 1.0f;
    const float start = hasStartPlace() ? startPlace : 1.0f - end;
    return {start, end, (clip ? clip->length() : 0.0f) * (end - start) / speed};
}

Ref<engine::ClipState> State::play(AnimationExtesion& owner) const {
    const Ref<engine::ClipState> clip =
        owner.anim->crossFade(animName, std::max(0.0f, crossFadeLength));
    if (!clip) {
        return nullptr;
    }
    const Stretch part = stretch(*owner.anim);
    clip->time = part.start * clip->length();
    // When the timed action moves the clip, the player's own speed must be 0, or both would
    // advance it.
    clip->speed = owner.updateAnimation ? 0.0f : speed;
    if (owner.updateAnimation) {
        owner.actionManager_.doTimedAction(part.seconds, clip->bind([clip, part](float progress) {
            clip->time = std::lerp(part.start, part.end, progress) * clip->length();
        }));
        owner.setEnabled(true);
    }
    return clip;
}

void State::describe(engine::TypeBuilder<AnimationState>& type) {
    type.field("name", &State::name)
        .field("animName", &State::animName)
        .field("speed", &State::speed)
        .field("startPlace", &State::startPlace)
        .field("crossFadeLength", &State::crossFadeLength);
}

void AnimationExtesion::eachFrame() {
    actionManager_.Update(useUnscaledTime ? engine::time::unscaledDelta() : engine::time::delta());
    // Ends the per-frame calls once no action is left; play() switches them on again.
    setEnabled(actionManager_.count() > 0);
}

void AnimationExtesion::describe(engine::TypeBuilder<AnimationExtesion>& type) {
    type.field("anim", &AnimationExtesion::anim)
        .field("states", &AnimationExtesion::states)
        .field("togglePositive", &AnimationExtesion::togglePositive)
        .field("toggleNegative", &AnimationExtesion::toggleNegative)
        .field("_updateAnimation", &AnimationExtesion::updateAnimation)
        .field("_useUnscaledTime", &AnimationExtesion::useUnscaledTime)
        .method("reflectionPlayState", &AnimationExtesion::reflectionPlayState)
        .method("reflectionPlayForToggle", &AnimationExtesion::reflectionPlayForToggle);
}
ENGINE_REGISTER(AnimationExtesion);

}  // namespace Norvak

Value KXOrvexAnimationComponent::handleInput(int port, const Value& /*payload*/) {
    anim->reflectionPlayState(port);
    return anim->getLength(port);
}

void KXOrvexAnimationComponent::describe(engine::TypeBuilder<KXOrvexAnimationComponent>& type) {
    type.base<KXMapComponent>().field("anim", &KXOrvexAnimationComponent::anim);
}
ENGINE_REGISTER(KXOrvexAnimationComponent);

}  // namespace quillon
