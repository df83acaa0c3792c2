#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// How a group picks its clips. Also known as NVAnimationController::PlayMode.
enum class GroupPlayMode {
    FullRandom,      ///< Any one, and another whenever it ends.
    Weighted,        ///< The same by weight.
    FullRandomOnce,  ///< Picked once, and then looped.
    WeightedOnce,
    Ordered,  ///< All in turn, and then it holds.
    OrderedLoop,
    PlayOneAndJump,  ///< One, and then another group.
};

/// One clip of a group. Also known as NVAnimationController::AnimState.
struct GroupState {
    int index = 0;
    float speed = 1.0f;
    /// The running total of the group's chances, or the group that PlayOneAndJump goes on to.
    float weight = 1.0f;

    int jumpState() const { return static_cast<int>(weight + 0.1f); }
    void setJumpState(int group) { weight = static_cast<float>(group); }

    static void describe(engine::TypeBuilder<GroupState>& type);
};

/// The clips that stand for one activity. Also known as NVAnimationController::AnimStateList.
struct AnimationGroup {
    GroupPlayMode playMode = GroupPlayMode::FullRandom;
    std::vector<GroupState> states;
    std::string name;
    bool disableCrossFade = false;

    /// The first one in an ordered group.
    const GroupState& randomState() const;
    /// The first whose weight is above `draw`, or else the last.
    const GroupState& stateForDraw(float draw) const;

    static void describe(engine::TypeBuilder<AnimationGroup>& type);
};

}  // namespace quillon
