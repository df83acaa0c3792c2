/*
 * Picks one clip from a group: the first for ordered groups, a random one for others, or the one
 * that a drawn number falls to by weight. An empty group makes `at` throw.
 */
#include "animation/cutout/data/animation_group.hpp"

namespace quillon {

void GroupState::describe(engine::TypeBuilder<GroupState>& type) {
    type.field("index", &GroupState::index)
        .field("speed", &GroupState::speed)
        .field("weight", &GroupState::weight);
}

const GroupState& AnimationGroup::randomState() const {
    if (playMode == GroupPlayMode::Ordered || playMode == GroupPlayMode::OrderedLoop) {
        return states.at(0);
    }
    return states.at(engine::random::range(0, static_cast<int>(states.size())));
}

// The weights must be ascending running totals: with 0.2, 0.7 and 1.0, a draw of 0.2 gives the
// second clip, and 1.0 or more the last.
const GroupState& AnimationGroup::stateForDraw(float draw) const {
    const auto found = std::ranges::upper_bound(states, draw, {}, &GroupState::weight);
    return found == states.end() ? states.at(states.size() - 1) : *found;
}

void AnimationGroup::describe(engine::TypeBuilder<AnimationGroup>& type) {
    type.field("playMode", &AnimationGroup::playMode)
        .field("states", &AnimationGroup::states)
        .field("name", &AnimationGroup::name)
        .field("disableCrossFade", &AnimationGroup::disableCrossFade);
}

}  // namespace quillon
