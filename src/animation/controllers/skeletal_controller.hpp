/*
 * Puts a skeleton behind the two interfaces that other animation code speaks, group control and
 * clip-based posing, and declares a component that watches one slot of a skeleton. The inline
 * getters and setters for time, play length and progress all work on the skeleton's current track
 * entry. They reach it through entry(), which throws on an empty track, so they may be called only
 * while something plays. Colour calls and stopAnim go straight to the skeleton and need no entry.
 */
#pragma once

#include "animation/controllers/animation_controller.hpp"
#include "animation/cutout/animation_interfaces.hpp"
#include "engine/animation/skeleton.hpp"

namespace quillon {

namespace Skeletal {

/// The group controller of a skeleton. Its time is in seconds, and every switch is a hard cut.
class AnimationController : public NVAnimationController, public INVAnimation {
public:
    Ref<engine::Skeleton> skeleton;

    std::shared_ptr<INVAnimState> CurrentState() const override;
    float Time() const override;
    void setTime(float seconds) override { entry().time = seconds; }
    // INVAnimation counts time in frames. A rate of one makes a frame last a second, so setTime
    // can store seconds unconverted.
    float FrameRate() const override { return 1.0f; }
    void setPose(int animIndex, float progress) override;
    std::vector<std::shared_ptr<INVAnimState>> Animations() override;
    Ref<engine::Clip> animAt(int index) const {
        return skeleton->animations.entries.at(index).clip;
    }

    void stopAnim() override { skeleton->clearTrack(); }
    AnimState PlayOneTime(int group) override { return PlayOneTime(group, true); }
    AnimState PlayOneTime(int group, bool crossFade) override;
    void playAnimWithAnimIndex(int animIndex, float speed, bool crossFade) override;
    /// Answers the first clip, or -1 for an empty range.
    int addRangeToQueue(const AnimStateList& group, int start, int end);

    // The length as it is experienced, not as it is stored: a clip of 3 seconds at a timeScale of
    // 1.5 takes 2.
    float getCurrentAnimsPlayTime() const override { return entry().duration / entry().timeScale; }
    float getOneShotTimeForGroup(int group) override;
    float currentAnimSpeed() const override;
    void setCurrentAnimSpeed(float speed) override;
    std::string currentAnimName() const override;
    int currentAnimId() const override;
    void setCurrentAnimId(int animIndex) override { skeleton->setAnimation(animIndex, false); }
    float currentAnimProgress() const override { return entry().time / entry().duration; }
    // The inverse of currentAnimProgress: 0.25 of a 2 second clip sets the time to 0.5. timeScale
    // takes no part in either.
    void setCurrentAnimProgress(float progress) override { setTime(entry().duration * progress); }
    engine::Color Color() const override { return skeleton->color(); }
    void setColor(engine::Color color) override { skeleton->setColor(color); }

    static void describe(engine::TypeBuilder<AnimationController>& type);

private:
    void eachFrame() override;
    void playPicked(const AnimStateList& group, const AnimState& state, bool loop) override;
    void playAllInOrder(const AnimStateList& group) override;
    void play(int animIndex, float speed, bool loop);
    void resetPose();
    /// Throws while the track is empty.
    engine::Skeleton::Entry& entry() const;
};

}  // namespace Skeletal

/// Reports when a slot of a skeleton starts or stops showing one attachment.
class KXSkeletalAttachmentEvent : public engine::Component {
public:
    Ref<engine::Skeleton> anim;
    int slotIndex = 0;
    std::string attachmentName;
    AuthoredEvent<bool> stateChaged;

    void updateCurrent();
    static void describe(engine::TypeBuilder<KXSkeletalAttachmentEvent>& type);

private:
    void whenStarted() override { updateCurrent(); }
    void eachFrame() override;
    bool isShown() const;

    bool last_ = false;
};

}  // namespace quillon
