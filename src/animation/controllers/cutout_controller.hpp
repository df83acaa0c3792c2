/*
 * Joins the group logic of NVAnimationController to an ITBAnimation, which holds the clips and
 * their queue. Access goes through anim(), so the animation is looked up on first use and can be
 * swapped later. Queries about the playing clip need no state of their own: play time and speed
 * fall back to 0 and 1 when nothing plays, while those for progress throw.
 */
#pragma once

#include "animation/controllers/animation_controller.hpp"
#include "animation/cutout/animation_interfaces.hpp"
#include "terrain/background/item_interfaces.hpp"

namespace quillon {

/// The group controller of a cut-out animation: its `_anim`, or else the first at or below it.
class TBAnimationController : public NVAnimationController, public SBItemInterface {
public:
    static constexpr float crossFadeTime = 0.15f;

    /// Seconds of one pass of the playing clip; 0 when there is none.
    static float GetCurrentAnimsPlayTime(const ITBAnimation& animation);
    /// The same at speed 1.
    static float GetCurrentAnimsDefaultPlayTime(const ITBAnimation& animation);
    // Answers 1 without a clip, so that GetCurrentAnimsPlayTime does not divide by zero then.
    static float GetCurrentAnimsVelocity(const ITBAnimation& animation);

    const Ref<ITBAnimation>& anim() const;
    // A null animation makes the next anim() search again. Nothing is started on the new one.
    void setAnim(Ref<ITBAnimation> animation) { anim_ = std::move(animation); }

    /// Only notes the group.
    void setCurrentGroupSilent(int group) { idleAnimIndex = group; }
    // Leaves idleAnimIndex alone, so the controller still knows which group to go back to.
    void playState(const AnimState& state, bool crossFade, ClipMode mode);
    // The state at end is excluded, and the queue is not cleared first.
    void addRangeToQueue(const AnimStateList& group, int start, int end);
    /// Leaving a group without cross-fades cuts hard in that frame and the next.
    bool disableCrossFadeForCurrentAnim(bool disabledForNextAction);

    using NVAnimationController::playOneTime;
    void playOneTime(int group, int stateIndex);
    AnimState PlayOneTime(int group) override;
    AnimState PlayOneTime(int group, bool crossFade) override;
    void playAnimWithAnimIndex(int animIndex, float speed, bool crossFade) override;
    // Touches only the queue; idleAnimIndex keeps its group.
    void stopAnim() override { anim()->clearQueue(); }

    float getCurrentAnimsPlayTime() const override { return GetCurrentAnimsPlayTime(*anim()); }
    float getOneShotTimeForGroup(int group) override;
    float currentAnimSpeed() const override { return GetCurrentAnimsVelocity(*anim()); }
    void setCurrentAnimSpeed(float speed) override;
    std::string currentAnimName() const override;
    int currentAnimId() const override { return anim()->currentStateId(); }
    void setCurrentAnimId(int animIndex) override { anim()->playAnimation(animIndex); }
    float currentAnimProgress() const override { return anim()->Time() / progressSpan(); }
    void setCurrentAnimProgress(float progress) override;

    engine::Color Color() const override { return anim()->Color(); }
    void setColor(engine::Color color) override { anim()->setColor(color); }
    Ref<engine::Transform> Tr() const override { return transform(); }
    engine::Color getColor() const override { return Color(); }
    void prepare() override {}

    static void describe(engine::TypeBuilder<TBAnimationController>& type);

private:
    void afterFrame() override;
    std::vector<AnimStateList> defaultGroups() const override;
    void playPicked(const AnimStateList& group, const AnimState& state, bool loop) override;
    void playAllInOrder(const AnimStateList& group) override;
    float progressSpan() const;

    // Mutable because the const anim() fills it on first use.
    mutable Ref<ITBAnimation> anim_;
    // The last frame in which blending is ruled out, by the engine's frame counter.
    int noCrassFadeFrameNumber_ = 0;
};

class ToonBoomAnimationController : public TBAnimationController {};

}  // namespace quillon
