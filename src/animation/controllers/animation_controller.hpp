#pragma once

#include "animation/cutout/data/animation_group.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

/// Plays numbered groups of clips, so that game code asks for "walk" and never for a clip.
class NVAnimationController : public engine::Component, public NVISlotful {
public:
    using PlayMode = GroupPlayMode;
    using AnimState = GroupState;
    using AnimStateList = AnimationGroup;

    /// Any other port makes the payload's group current.
    enum Input { playOnceInput = 1, playTimeInput = 2 };

    static constexpr int noGroup = -1;

    int idleAnimIndex = 0;  ///< The current group; negative for none.

    static bool isWeighted(PlayMode mode) {
        return mode == PlayMode::Weighted || mode == PlayMode::WeightedOnce;
    }
    static bool isOrdered(PlayMode mode) {
        return mode == PlayMode::Ordered || mode == PlayMode::OrderedLoop;
    }
    static const AnimState& selectWightedState(const AnimStateList& group);

    Ref<engine::Transform> Tr() const { return transform(); }
    /// Throws for any transform but its own.
    void setTr(Ref<engine::Transform> value);

    /// Its authored groups, or else those that come with the animation.
    std::vector<AnimStateList>& stateGroups();
    AnimStateList& currentGroup() { return stateGroups().at(idleAnimIndex); }
    /// A negative or empty group stops the animation.
    void setCurrentGroup(int group, bool restart = false);

    /// Answers the group that is to be current afterwards.
    virtual int playAnim(int group, bool calledFromUpdate);
    virtual void stopAnim() = 0;
    /// Plays one state of the group, and then goes back to the current group.
    virtual AnimState PlayOneTime(int group) = 0;
    virtual AnimState PlayOneTime(int group, bool crossFade) = 0;
    void playOneTime(int group) { PlayOneTime(group); }
    virtual void playAnimWithAnimIndex(int animIndex, float speed, bool crossFade) = 0;

    /// Seconds of one whole pass of the playing clip.
    virtual float getCurrentAnimsPlayTime() const = 0;
    virtual float getOneShotTimeForGroup(int group) = 0;
    virtual float currentAnimSpeed() const = 0;
    virtual void setCurrentAnimSpeed(float speed) = 0;
    /// Empty when nothing plays.
    virtual std::string currentAnimName() const = 0;
    virtual int currentAnimId() const = 0;
    virtual void setCurrentAnimId(int animIndex) = 0;
    /// These two need a playing clip.
    virtual float currentAnimProgress() const = 0;
    virtual void setCurrentAnimProgress(float progress) = 0;
    virtual engine::Color Color() const = 0;
    virtual void setColor(engine::Color color) = 0;

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVAnimationController>& type);

protected:
    /// For when no clip is playing.
    void continueCurrentGroup();

private:
    virtual std::vector<AnimStateList> defaultGroups() const { return {}; }
    virtual void playPicked(const AnimStateList& group, const AnimState& state, bool loop) = 0;
    virtual void playAllInOrder(const AnimStateList& group) = 0;

    void whenEnabled() override;
    bool hasStates(int group);
    void switchGroup(int group) { setCurrentGroup(group); }

    std::vector<AnimStateList> stateGroups_;
};

}  // namespace quillon
