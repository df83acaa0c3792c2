/*
 * Draws target animations at a source's frame instead of letting them play by themselves. While
 * enabled, the base class holds a registration with the updater for each target, matched by
 * position between targetIds_ and targets(), and late in the frame it passes on the source's last
 * pose plus an offset. Subclasses supply the targets and the offset, and some also change what the
 * source does or shows. TBAnimationPoses stands apart: it puts stored poses on one animation.
 */
#include "animation/cutout/animation_syncs.hpp"

#include "animation/cutout/animation_updater.hpp"

namespace quillon {

void AnimationSyncBase::setSyncEnabled(bool on) {
    // Kept apart from the component's enabled state, which also follows visibility:
    // whenBecameVisible wakes the component only if this is set.
    syncEnabled_ = on;
    setEnabled(on);
    for (const Ref<TBAnimation>& target : targets()) {
        target->object().setActive(on);
    }
    sourceAnim->ensureSetup();
}

void AnimationSyncBase::setColor(engine::Color color) {
    sourceAnim->setColor(color);
    for (const Ref<TBAnimation>& target : targets()) {
        target->setColor(color);
    }
}

void AnimationSyncBase::whenEnabled() {
    targetIds_.resize(targets().size());
    for (std::size_t i = 0; i < targetIds_.size(); ++i) {
        TBAnimationUpdater::Shared()->addAnimation({targets()[i], sourceAnim->lastPose(), 0.0f},
                                                   targetIds_[i]);
    }
}

void AnimationSyncBase::whenDisabled() {
    for (int& id : targetIds_) {
        TBAnimationUpdater::release(id);
    }
}

void AnimationSyncBase::whenBecameVisible() {
    if (syncEnabled_) {
        setEnabled(true);
    }
}

void AnimationSyncBase::whenBecameInvisible() {
    if (syncEnabled_) {
        setEnabled(false);
    }
}

void AnimationSyncBase::afterFrame() {
    for (const Ref<TBAnimation>& target : targets()) {
        // A TBAnimation that comes into view switches itself on, and would then register itself
        // and step its own clip, so targets are switched off again in every frame.
        target->setEnabled(false);
    }
    PoseInfo pose = sourceAnim->lastPose();
    // Negated so that NaN stops here as well as a negative frame. The offset comes after the test:
    // frame 12 with an offset of 100 is drawn at 112.
    if (!(pose.frame >= 0.0f)) {
        return;
    }
    pose.frame += static_cast<float>(frameOffset());
    // The targets may have changed since whenEnabled sized the ids. With 2 ids and 3 targets, the
    // third is left out until the next enabling.
    for (std::size_t i = 0; i < std::min(targetIds_.size(), targets().size()); ++i) {
        TBAnimationUpdater::Shared()->updateParams(targetIds_[i],
                                                   {targets()[i], pose, engine::time::delta()});
    }
}

int AnimationSyncBase::afterFrameOrder() const {
    return lateOrder::animationSyncs;
}

void AnimationSyncBase::describe(engine::TypeBuilder<AnimationSyncBase>& type) {
    type.field("sourceAnim", &AnimationSyncBase::sourceAnim)
        .field("_syncEnabled", &AnimationSyncBase::syncEnabled_)
        .method("setSyncEnabled", &AnimationSyncBase::setSyncEnabled)
        .method("setColor", &AnimationSyncBase::setColor);
}

void TBAnimationAnimSync::describe(engine::TypeBuilder<TBAnimationAnimSync>& type) {
    type.base<AnimationSyncBase>()
        .field("targetAnim", &TBAnimationAnimSync::targetAnim)
        .field("targetAnimationsOffset", &TBAnimationAnimSync::targetAnimationsOffset);
}
ENGINE_REGISTER(TBAnimationAnimSync);

void TBMultiAnimationSync::setSyncEnabled(bool on) {
    // Stops the targets' own clips before the base class takes over their drawing.
    for (const Ref<TBAnimation>& target : targetAnims) {
        target->setEnabled(false);
    }
    AnimationSyncBase::setSyncEnabled(on);
    // While synced the source's own clip stands still, yet a setPose on it still reaches the
    // targets, since lastPose reads the frame stored there. Afterwards it runs at once only if it
    // is seen; if not, its whenBecameVisible wakes it later.
    sourceAnim->setEnabled(!on && sourceAnim->isVisible());
}

void TBMultiAnimationSync::describe(engine::TypeBuilder<TBMultiAnimationSync>& type) {
    type.base<AnimationSyncBase>()
        .field("targetAnims", &TBMultiAnimationSync::targetAnims)
        .field("targetAnimationOffset", &TBMultiAnimationSync::targetAnimationOffset);
}
ENGINE_REGISTER(TBMultiAnimationSync);

void TBAnimationFrontPartManager::setFrontPartsEnabled(bool on) {
    setSyncEnabled(on);
    for (int i = 0; i < sourceParts.count(); ++i) {
        // The parts go from the source while the target is on show, and come back when it is
        // hidden, so they are not drawn twice.
        sourceParts[i]->enabled = !on;
    }
}

void TBAnimationFrontPartManager::describe(engine::TypeBuilder<TBAnimationFrontPartManager>& type) {
    type.base<TBAnimationAnimSync>()
        .field("sourceParts", &TBAnimationFrontPartManager::sourceParts)
        .method("setFrontPartsEnabled", &TBAnimationFrontPartManager::setFrontPartsEnabled);
}
ENGINE_REGISTER(TBAnimationFrontPartManager);

void TBAnimationPoses::Pose::describe(engine::TypeBuilder<Pose>& type) {
    type.field("animIndex", &Pose::animIndex).field("progress", &Pose::progress);
}

void TBAnimationPoses::setPose(int index) {
    // Both numbers are checked: an unknown pose throws here, and an unknown clip throws in animAt.
    anim->setPose(poses.at(index).animIndex, poses.at(index).progress);
}

void TBAnimationPoses::whenStarted() {
    // Any negative number leaves the animation as it is.
    if (defaultPose >= 0) {
        setPose(defaultPose);
    }
}

void TBAnimationPoses::describe(engine::TypeBuilder<TBAnimationPoses>& type) {
    type.field("defaultPose", &TBAnimationPoses::defaultPose)
        .field("poses", &TBAnimationPoses::poses)
        .field("anim", &TBAnimationPoses::anim)
        .method("setPose", &TBAnimationPoses::setPose);
}
ENGINE_REGISTER(TBAnimationPoses);

}  // namespace quillon
