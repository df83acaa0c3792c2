/*
 * Drives a frame-based animation for the group logic of the base class. Picked states and one-time
 * requests end in playState, which starts the clip and then sets the speed on the entry it gets
 * back; an ordered group goes into the animation's queue instead. Once no clip plays, afterFrame
 * continues the current group, which is how a one-time clip returns to it. Unless the caller
 * chooses, disableCrossFadeForCurrentAnim settles whether a start blends or cuts, and it remembers
 * a frame number between calls.
 */
#include "animation/controllers/cutout_controller.hpp"

#include "animation/cutout/data/animation_data.hpp"

namespace quillon {

float TBAnimationController::GetCurrentAnimsPlayTime(const ITBAnimation& animation) {
    // With 60 frames at 30 per second and speed 2, this is 2 / 2 = 1 second. Without a clip it is
    // 0 / 1.
    return GetCurrentAnimsDefaultPlayTime(animation) / GetCurrentAnimsVelocity(animation);
}

float TBAnimationController::GetCurrentAnimsDefaultPlayTime(const ITBAnimation& animation) {
    const ClipEntry playing = animation.currentState();
    return playing ? playing->frameCount() / animation.FrameRate() : 0.0f;
}

float TBAnimationController::GetCurrentAnimsVelocity(const ITBAnimation& animation) {
    const ClipEntry playing = animation.currentState();
    return playing ? playing->speed : 1.0f;
}

const Ref<ITBAnimation>& TBAnimationController::anim() const {
    // The search is repeated on each call until it finds one, which is then kept.
    if (!anim_) {
        anim_ = componentInChildren<ITBAnimation>(true);
    }
    return anim_;
}

void TBAnimationController::playState(const AnimState& state, bool crossFade, ClipMode mode) {
    ITBAnimation& animation = *anim();
    // Where isNoInterpolatedVersion accepts the pair, the clip keeps its own mode instead of the
    // requested one.
    if (const ClipMode own = animation.animAt(state.index).mode;
        isNoInterpolatedVersion(mode, own)) {
        mode = own;
    }
    const ClipEntry entry = crossFade ? animation.crossFade(state.index, mode, crossFadeTime)
                                      : animation.playAnimation(state.index, mode);
    entry->speed = state.speed;
}

void TBAnimationController::addRangeToQueue(const AnimStateList& group, int start, int end) {
    for (int i = start; i < end; ++i) {
        anim()->addToQueue(group.states.at(i).index)->speed = group.states[i].speed;
    }
}

bool TBAnimationController::disableCrossFadeForCurrentAnim(bool disabledForNextAction) {
    const int frame = engine::time::frameCount();
    if (idleAnimIndex >= 0 && idleAnimIndex < std::ssize(stateGroups()) &&
        currentGroup().disableCrossFade) {
        // Noted in frame 100, this rules out blending in frames 100 and 101; from 102 on the
        // argument decides again, unless a later call renews it. The range check keeps
        // currentGroup from throwing on a negative or outdated index.
        noCrassFadeFrameNumber_ = frame + 1;
    }
    return disabledForNextAction || noCrassFadeFrameNumber_ >= frame;
}

void TBAnimationController::playOneTime(int group, int stateIndex) {
    const AnimStateList& list = stateGroups().at(group);
    const AnimState& state = list.states.at(stateIndex);
    playAnimWithAnimIndex(state.index, state.speed,
                          !disableCrossFadeForCurrentAnim(list.disableCrossFade));
}

GroupState TBAnimationController::PlayOneTime(int group) {
    return PlayOneTime(group,
                       !disableCrossFadeForCurrentAnim(stateGroups().at(group).disableCrossFade));
}

GroupState TBAnimationController::PlayOneTime(int group, bool crossFade) {
    const AnimState state = stateGroups().at(group).randomState();
    playAnimWithAnimIndex(state.index, state.speed, crossFade);
    return state;
}

void TBAnimationController::playAnimWithAnimIndex(int animIndex, float speed, bool crossFade) {
    // Asks for the clip's own mode, whereas playPicked asks for Loop or Once.
    playState({animIndex, speed}, crossFade, anim()->animAt(animIndex).mode);
}

float TBAnimationController::getOneShotTimeForGroup(int group) {
    // The first state stands for the group, though PlayOneTime may draw another. For 45 frames at
    // 30 per second and speed 1.5, the answer is 1 second.
    const AnimState& first = stateGroups().at(group).states.at(0);
    return anim()->animAt(first.index).frameCount() / (anim()->FrameRate() * first.speed);
}

void TBAnimationController::setCurrentAnimSpeed(float speed) {
    if (const ClipEntry playing = anim()->currentState()) {
        playing->speed = speed;
    }
}

std::string TBAnimationController::currentAnimName() const {
    const ClipEntry playing = anim()->currentState();
    return playing ? playing->name : "";
}

void TBAnimationController::setCurrentAnimProgress(float progress) {
    // Time is counted in frames here: 21 frames give a span of 19.99, so a progress of 0.5 sets
    // 9.995.
    anim()->setTime(progressSpan() * progress);
}

/// A little short of the last frame, so that a progress of 1 does not end the clip.
float TBAnimationController::progressSpan() const {
    constexpr float shortfall = 1.01f;
    const ClipEntry playing = anim()->currentState();
    if (!playing) {
        throw std::logic_error("no clip is playing");
    }
    return playing->frameCount() - shortfall;
}

void TBAnimationController::afterFrame() {
    if (!anim()->playsAClip()) {
        continueCurrentGroup();
    }
}

std::vector<AnimationGroup> TBAnimationController::defaultGroups() const {
    // Without an animation, or without its data, there are simply no default groups.
    const auto info = anim() ? anim()->animInfo() : nullptr;
    return info ? info->stateGroups : std::vector<AnimationGroup>();
}

void TBAnimationController::playPicked(const AnimStateList& group, const AnimState& state,
                                       bool loop) {
    playState(state, !disableCrossFadeForCurrentAnim(group.disableCrossFade),
              loop ? ClipMode::Loop : ClipMode::Once);
}

void TBAnimationController::playAllInOrder(const AnimStateList& group) {
    // Emptied first, so that the group does not wait behind clips queued earlier.
    anim()->clearQueue();
    addRangeToQueue(group, 0, static_cast<int>(group.states.size()));
}

void TBAnimationController::describe(engine::TypeBuilder<TBAnimationController>& type) {
    type.base<NVAnimationController>().field("_anim", &TBAnimationController::anim_);
}
ENGINE_REGISTER(TBAnimationController);
ENGINE_REGISTER(ToonBoomAnimationController);

}  // namespace quillon
