/*
 * Chooses and starts the animations of a numbered group according to the group's play mode.
 * `setCurrentGroup` checks the group with `hasStates`, hands it to `playAnim` and keeps the group
 * that returns in `idleAnimIndex`; `continueCurrentGroup` and `whenEnabled` go on from that index.
 */
#include "animation/controllers/animation_controller.hpp"

#include "terrain/background/item_interfaces.hpp"

namespace quillon {

const GroupState& NVAnimationController::selectWightedState(const AnimStateList& group) {
    // The last state's weight is the top of the draw, which suits weights kept as running sums:
    // with 1, 3 and 6, the draw lies between 0 and 6. An empty group throws.
    const float total = group.states.at(group.states.size() - 1).weight;
    return group.stateForDraw(engine::random::range(0.0f, total));
}

void NVAnimationController::setTr(Ref<engine::Transform> value) {
    requireOwnTransform(*this, std::move(value));
}

std::vector<AnimationGroup>& NVAnimationController::stateGroups() {
    if (stateGroups_.empty()) {
        stateGroups_ = defaultGroups();
    }
    return stateGroups_;
}

void NVAnimationController::setCurrentGroup(int group, bool restart) {
    if (group == idleAnimIndex && !restart) {
        return;
    }
    if (hasStates(group)) {
        // The group kept may differ from the one asked for: a `PlayOneAndJump` group plays once
        // and returns its jump state.
        group = playAnim(group, false);
    } else {
        stopAnim();
    }
    idleAnimIndex = group;
}

int NVAnimationController::playAnim(int group, bool calledFromUpdate) {
    const AnimStateList& list = stateGroups().at(group);
    const PlayMode mode = list.playMode;
    if (mode == PlayMode::PlayOneAndJump) {
        return PlayOneTime(group).jumpState();
    }
    if (!isOrdered(mode)) {
        playPicked(list, isWeighted(mode) ? selectWightedState(list) : list.randomState(),
                   mode == PlayMode::FullRandomOnce || mode == PlayMode::WeightedOnce);
    } else if (mode == PlayMode::OrderedLoop || !calledFromUpdate) {
        // An ordered group that does not loop starts only on a direct request; when continued, it
        // is left as it is.
        playAllInOrder(list);
    }
    return group;
}

Value NVAnimationController::handleInput(int port, const Value& payload) {
    if (port == playOnceInput) {
        PlayOneTime(payload.asInt());
    } else if (port != playTimeInput) {
        setCurrentGroup(payload.asInt());
        return {};
    }
    return getCurrentAnimsPlayTime();
}

void NVAnimationController::continueCurrentGroup() {
    if (hasStates(idleAnimIndex)) {
        playAnim(idleAnimIndex, true);
    }
}

void NVAnimationController::whenEnabled() {
    if (idleAnimIndex >= 0) {
        // The index is cleared first, or `setCurrentGroup` would find the group already current
        // and return without starting it.
        setCurrentGroup(std::exchange(idleAnimIndex, noGroup));
    }
}

bool NVAnimationController::hasStates(int group) {
    // The signed size matters: against an unsigned one, a negative group would compare as huge and
    // throw instead of counting as having no states.
    if (group >= std::ssize(stateGroups())) {
        throw std::out_of_range(fmt::format("there is no animation group {}", group));
    }
    return group >= 0 && !stateGroups_[group].states.empty();
}

void NVAnimationController::describe(engine::TypeBuilder<NVAnimationController>& type) {
    type.field("stateGroups", &NVAnimationController::stateGroups_)
        .field("idleAnimIndex", &NVAnimationController::idleAnimIndex)
        .method("setCurrentGroup", &NVAnimationController::switchGroup)
        .method("playOneTime", &NVAnimationController::playOneTime)
        .method("stopAnim", &NVAnimationController::stopAnim)
        .method("setColor", &NVAnimationController::setColor);
}

}  // namespace quillon
