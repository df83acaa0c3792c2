/*
 * Runs the playback side of a cut-out animation: the queue of clips, the clock, the fade length,
 * visibility and the registration with the updater. Every frame eachFrame calls remoteUpdate,
 * which steps the front clip to a pose and hands that to TBAnimationUpdater; nothing is drawn
 * here. The front of stateQueue_ is the current clip, time_ counts frames into it, and realTime_
 * keeps the last frame worked out, so that it can be handed over again. Clip starts are reported
 * only while the component is enabled, so the order of setEnabled and raiseStarted matters.
 */
#include "animation/cutout/animation.hpp"

#include "animation/cutout/animation_updater.hpp"
#include "engine/render/mesh_renderer.hpp"

namespace quillon {
namespace {

/// Finished queue entries, for all animations to use again.
class EntryPool {
public:
    ClipEntry take() {
        if (free_.empty()) {
            return std::make_shared<QueuedClip>();
        }
        ClipEntry entry = std::move(free_.back());
        free_.pop_back();
        return entry;
    }

    /// One that a caller still holds stays the caller's.
    void giveBack(ClipEntry entry) {
        // The caller has moved its pointer in, so a count of one means that nobody else holds the
        // entry. Reusing one that is still held would change the clip under its holder.
        if (entry.use_count() == 1) {
            free_.push_back(std::move(entry));
        }
    }

private:
    std::vector<ClipEntry> free_;
};

}  // namespace

Ref<Norvak::SpriteSheet> TBAnimation::Sheet() const {
    const auto info = animInfo();
    return info ? info->sheet : nullptr;
}

void TBAnimation::clearQueue() {
    time_ = 0.0f;
    if (!stateQueue_.empty()) {
        for (ClipEntry& entry : stateQueue_) {
            engine::shared<EntryPool>().giveBack(std::move(entry));
        }
        stateQueue_.clear();
        raiseStarted(-1);
    }
    fadeTotalTime_ = noFade;
}

ClipEntry TBAnimation::fadeTo(int index, ClipMode mode, float seconds) {
    // The coordinates are saved before the new clip starts, as the fade runs from them. The length
    // is set last, because playAnimation calls clearQueue, which resets fadeTotalTime_.
    fadeTime_ = 0.0f;
    saveCoordinates();
    const ClipEntry entry = playAnimation(index, mode);
    fadeTotalTime_ = seconds;
    return entry;
}

ClipEntry TBAnimation::enqueue(int index, ClipMode mode) {
    const CutoutClip& clip = animAt(index);
    const ClipEntry entry = engine::shared<EntryPool>().take();
    // Copies the stored clip, so changes to the entry leave the animation data alone. The mode and
    // index are set each time, since a pooled entry still carries those of its last use.
    static_cast<CutoutClip&>(*entry) = clip;
    entry->mode = mode;
    entry->index = index;
    stateQueue_.push_back(entry);
    // Only a clip that lands in an empty queue is current at once. Later ones are reported by
    // nextState when their turn comes.
    if (stateQueue_.size() == 1) {
        raiseStarted(index);
    }
    return entry;
}

ClipEntry TBAnimation::currentState() const {
    return stateQueue_.empty() ? nullptr : stateQueue_.front();
}

int TBAnimation::currentStateId() const {
    return stateQueue_.empty() ? -1 : stateQueue_.front()->index;
}

void TBAnimation::setPose(int animIndex, float progress) {
    // Stored before the call because update does nothing without a registration; whenEnabled then
    // registers with this frame.
    realTime_ = animAt(animIndex).frameAt(progress);
    update(0.0f, realTime_, true);
}

PoseInfo TBAnimation::remoteUpdate(float deltaTime, int id) {
    constexpr PoseInfo noPose{true, -1.0f};
    if (!isVisible()) {
        // Has to come before switching off, as raiseStarted is silent on a disabled component.
        raiseStarted(-1);
        setEnabled(false);
        return noPose;
    }
    if (stateQueue_.empty()) {
        return noPose;
    }
    // A listener to the end of the clip may switch this off, which ends its own registration.
    const bool isOwn = id == id_;
    const PoseInfo pose = getUpdateInfo(deltaTime);
    TBAnimationUpdater::Shared()->updateParams(isOwn ? id_ : id, {this, pose, deltaTime});
    return pose;
}

PoseInfo TBAnimation::getUpdateInfo(float deltaTime) {
    // Read before the step, since nextState may leave the queue empty.
    const float speed = stateQueue_.front()->speed;
    const ClipStep step = stepClip(*stateQueue_.front(), time_);
    if (step.ended) {
        nextState();
    }
    // The returned pose was taken before this advance. Seconds become frames here: at speed 2, a
    // step of 0.02 seconds adds 0.04 times the frame rate.
    time_ += speed * deltaTime * cutoutFrameRate;
    realTime_ = step.pose.frame;
    return step.pose;
}

void TBAnimation::nextState() {
    engine::shared<EntryPool>().giveBack(std::move(stateQueue_.front()));
    stateQueue_.erase(stateQueue_.begin());
    time_ = 0.0f;
    fadeTotalTime_ = noFade;
    raiseStarted(currentStateId());
}

void TBAnimation::raiseStarted(int index) {
    if (enabled()) {
        animStarted(index);
    }
}

void TBAnimation::setColor(engine::Color color) {
    // Every change is taken, however small: fades and tints move in small steps, and must end
    // where they aim.
    color_ = color;
}

bool TBAnimation::Visible() {
    return renderer()->enabled();
}

void TBAnimation::setVisible(bool visible) {
    renderer()->setEnabled(visible);
}

bool TBAnimation::isVisible() const {
    return renderer_ && renderer_->isVisible();
}

void TBAnimation::update(float deltaTime, float frame, bool noInterpolate) {
    if (id_ != 0) {
        TBAnimationUpdater::Shared()->updateParams(id_, {this, {noInterpolate, frame}, deltaTime});
    }
}

void TBAnimation::updatePose(float deltaTime, bool noInterpolate) {
    update(deltaTime, realTime_, noInterpolate);
}

Value TBAnimation::handleInput(int port, const Value& payload) {
    if (port == playClipInput) {
        // The number arrives as a float and loses its fraction, so 2.9 plays clip 2.
        playAnimation(engine::truncateToInt(payload.asFloat()));
    }
    return {};
}

void TBAnimation::whenCreated() {
    setEnabled(false);
    ensureMat();
}

void TBAnimation::whenEnabled() {
    TBAnimationUpdater::Shared()->addAnimation({this, {true, realTime_}, 0.0f}, id_);
}

void TBAnimation::whenDisabled() {
    TBAnimationUpdater::release(id_);
}

void TBAnimation::whenBecameVisible() {
    if (enabled()) {
        return;
    }
    setEnabled(true);
    // Makes up for the -1 that remoteUpdate sent when the animation went out of sight. It gets
    // through only because the component is enabled by now.
    if (!stateQueue_.empty()) {
        raiseStarted(currentStateId());
    }
}

void TBAnimation::eachFrame() {
    remoteUpdate(engine::time::delta(), id_);
}

void TBAnimation::describe(engine::TypeBuilder<TBAnimation>& type) {
    type.field("_animData", &TBAnimation::animData_)
        .field("_color", &TBAnimation::color_)
        .field("bounds", &TBAnimation::bounds)
        .field("realTime", &TBAnimation::realTime_)
        .method("playAnimation", &TBAnimation::playClip)
        .method("setColor", &TBAnimation::setColor)
        .method("setAlpha", &TBAnimation::setAlpha)
        .method("setVisible", &TBAnimation::setVisible);
}
ENGINE_REGISTER(TBAnimation);

}  // namespace quillon
