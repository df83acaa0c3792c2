/*
 * Drives an engine Skeleton for the group logic of the base class, and separately watches a slot
 * for one attachment. Picked states and one-time clips go through play, which resets the pose,
 * sets the clip and raises animStarted; an ordered group is queued as a whole and raises it once,
 * for its first clip. When the skeleton has no current entry, eachFrame continues the current
 * group. The attachment watcher polls its slot and raises stateChaged on a difference.
 */
#include "animation/controllers/skeletal_controller.hpp"

namespace quillon {
namespace Skeletal {
namespace {

class EntryState : public INVAnimState {
public:
    // A null entry is replaced by a blank one, so the accessors need no check. A speed set on the
    // blank one reaches no clip.
    explicit EntryState(std::shared_ptr<engine::Skeleton::Entry> entry)
        : entry_(entry ? std::move(entry) : std::make_shared<engine::Skeleton::Entry>()) {}

    float Period() const override { return entry_->duration; }
    float Speed() const override { return entry_->timeScale; }
    void setSpeed(float speed) override { entry_->timeScale = speed; }

private:
    std::shared_ptr<engine::Skeleton::Entry> entry_;
};

}  // namespace

// Not null even when nothing plays, so the pointer does not tell a caller whether a clip is
// playing.
std::shared_ptr<INVAnimState> AnimationController::CurrentState() const {
    return std::make_shared<EntryState>(skeleton->current());
}

float AnimationController::Time() const {
    const std::shared_ptr<engine::Skeleton::Entry> playing = skeleton->current();
    if (!playing) {
        return 0.0f;
    }
    // A looping entry's time is folded into one pass: 2.5 seconds in a clip of 1 second becomes
    // 0.5. A clip played once is not folded, so its end does not read as its beginning.
    return playing->loop ? std::fmod(playing->time, playing->duration) : playing->time;
}

void AnimationController::setPose(int animIndex, float progress) {
    skeleton->setBonesToSetupPose();
    // A time scale of 0 holds the clip still. It has to be set before the progress, which applies
    // to the playing clip. animStarted is not raised, so listeners do not take a pose for a start.
    skeleton->setAnimation(animIndex, false)->timeScale = 0.0f;
    setCurrentAnimProgress(progress);
}

std::vector<std::shared_ptr<INVAnimState>> AnimationController::Animations() {
    std::vector<std::shared_ptr<INVAnimState>> states;
    for (int index = 0; index < std::ssize(skeleton->animations.entries); ++index) {
        states.push_back(std::make_shared<EntryState>(skeleton->entryFor(index)));
    }
    return states;
}

GroupState AnimationController::PlayOneTime(int group, bool crossFade) {
    const AnimState state = stateGroups().at(group).randomState();
    playAnimWithAnimIndex(state.index, state.speed, crossFade);
    return state;
}

// The cross-fade request is not passed on. The clip is set without looping, so the current group
// can follow it.
void AnimationController::playAnimWithAnimIndex(int animIndex, float speed, bool /*crossFade*/) {
    play(animIndex, speed, false);
}

int AnimationController::addRangeToQueue(const AnimStateList& group, int start, int end) {
    for (int i = start; i < end; ++i) {
        skeleton->addAnimation(group.states.at(i).index, false)->timeScale = group.states[i].speed;
    }
    // The first clip's index, for playAllInOrder to announce, or -1 for an empty range.
    return start < end ? group.states[start].index : -1;
}

float AnimationController::getOneShotTimeForGroup(int group) {
    const AnimState& first = stateGroups().at(group).states.at(0);
    return animAt(first.index)->length() / first.speed;
}

float AnimationController::currentAnimSpeed() const {
    return CurrentState()->Speed();
}

void AnimationController::setCurrentAnimSpeed(float speed) {
    CurrentState()->setSpeed(speed);
}

std::string AnimationController::currentAnimName() const {
    return skeleton->current() ? entry().name : "";
}

int AnimationController::currentAnimId() const {
    return skeleton->current() ? entry().animation : -1;
}

void AnimationController::eachFrame() {
    if (!skeleton->current()) {
        continueCurrentGroup();
    }
}

void AnimationController::playPicked(const AnimStateList&, const AnimState& state, bool loop) {
    play(state.index, state.speed, loop);
}

void AnimationController::playAllInOrder(const AnimStateList& group) {
    skeleton->clearTrack();
    resetPose();
    animStarted(addRangeToQueue(group, 0, static_cast<int>(group.states.size())));
}

void AnimationController::play(int animIndex, float speed, bool loop) {
    // Bones and slots that the new clip does not animate would otherwise keep what the last one
    // left.
    resetPose();
    skeleton->setAnimation(animIndex, loop)->timeScale = speed;
    // Raised last, so that handlers asking for the current clip find the new one with its speed
    // set.
    animStarted(animIndex);
}

void AnimationController::resetPose() {
    skeleton->setBonesToSetupPose();
    skeleton->setSlotsToSetupPose();
}

engine::Skeleton::Entry& AnimationController::entry() const {
    if (!skeleton->current()) {
        throw std::logic_error("no clip is playing");
    }
    return *skeleton->current();
}

void AnimationController::describe(engine::TypeBuilder<AnimationController>& type) {
    type.base<NVAnimationController>().field("skeleton", &AnimationController::skeleton);
}
ENGINE_REGISTER(AnimationController);

}  // namespace Skeletal

void KXSkeletalAttachmentEvent::updateCurrent() {
    last_ = isShown();
    stateChaged(last_);
}

void KXSkeletalAttachmentEvent::eachFrame() {
    if (isShown() != last_) {
        updateCurrent();
    }
}

bool KXSkeletalAttachmentEvent::isShown() const {
    // An empty attachmentName counts as not shown, whatever the slot holds.
    return !attachmentName.empty() && anim->slot(slotIndex).attachment() == attachmentName;
}

void KXSkeletalAttachmentEvent::describe(engine::TypeBuilder<KXSkeletalAttachmentEvent>& type) {
    type.field("anim", &KXSkeletalAttachmentEvent::anim)
        .field("slotIndex", &KXSkeletalAttachmentEvent::slotIndex)
        .field("attachmentName", &KXSkeletalAttachmentEvent::attachmentName)
        .field("stateChaged", &KXSkeletalAttachmentEvent::stateChaged);
}
ENGINE_REGISTER(KXSkeletalAttachmentEvent);

}  // namespace quillon
