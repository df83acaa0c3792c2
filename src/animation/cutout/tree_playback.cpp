#include "animation/cutout/tree_playback.hpp"

#include "engine/render/camera.hpp"

namespace quillon {

TreeFrame TreeFrame::at(float fractionalFrame) {
    const int frame = engine::truncateToInt(fractionalFrame);
    const float rest = fractionalFrame - static_cast<float>(frame);
    return {frame, rest, rest * rest - rest};
}

void SavedPose::save(const TBData::NodeData& node, const TreeFrame& ui, float fadeProgress) {
    if (ui.frame + 1 >= std::ssize(node.coordinates)) {
        engine::log::info("{} {} {}", node.name, ui.frame, node.coordinates.size());
    }
    currentCoordinate = fadedTo(node, ui, hasCoordinates ? fadeProgress : notFading);
    hasCoordinates = true;
}

ToomBoomToOrvex::Coordinates SavedPose::fadedTo(const TBData::NodeData& node, const TreeFrame& ui,
                                                float fadeProgress) const {
    const ToomBoomToOrvex::Coordinates live = node.coordinatesAt(ui.frame, ui.interpolate);
    return fadeProgress < 1.0f ? currentCoordinate.lerped(live, fadeProgress) : live;
}

int TreePlayback::TotalFrameCount() const {
    return animData()->AnimInfo()->frameCount;
}

void TreePlayback::insertState(CutoutClip state, int index) {
    if (index < 0 || index > StateCount()) {
        throw std::out_of_range(fmt::format("a clip cannot be put in at {}", index));
    }
    std::vector<CutoutClip>& clips = animData()->AnimInfo()->animations;
    clips.insert(clips.begin() + index, std::move(state));
}

void TreePlayback::removeState(int index) {
    const CutoutClip& doomed = animAt(index);
    std::vector<CutoutClip>& clips = animInfo()->animations;
    clips.erase(clips.begin() + (&doomed - clips.data()));
}

void TreePlayback::clearQueue() {
    time1_ = 0.0f;
    stateQueue_.clear();
}

ClipEntry TreePlayback::replaceNext(int index, ClipMode mode) {
    if (stateQueue_.empty()) {
        throw std::logic_error("empty queue");
    }
    stateQueue_.resize(1);
    return addToQueue(index, mode);
}

ClipEntry TreePlayback::currentState() const {
    return stateQueue_.empty() ? nullptr : stateQueue_.front();
}

ClipEntry TreePlayback::fadeTo(int index, ClipMode mode, float seconds) {
    saveTree(ui1_, fadeTime_ > 0.0f ? 1.0f - fadeTime_ / fadeTotalTime_ : 1.0f);
    fadeTime_ = fadeTotalTime_ = seconds;
    return playAnimation(index, mode);
}

ClipEntry TreePlayback::enqueue(int index, ClipMode mode) {
    const CutoutClip& clip = animAt(index);
    const auto entry = std::make_shared<QueuedClip>();
    entry->index = index;
    entry->startFrame = clip.startFrame;
    entry->endFrame = clip.endFrame;
    entry->speed = clip.speed;
    entry->mode = mode;
    visible_ = true;
    stateQueue_.push_back(entry);
    if (stateQueue_.size() == 1) {
        animStarted(index);
    }
    return entry;
}

float TreePlayback::advance(float deltaTime) {
    const bool wasFading = fadeTime_ > 0.0f;
    fadeTime_ -= deltaTime;
    const float progress = fadeTime_ > 0.0f ? 1.0f - fadeTime_ / fadeTotalTime_ : notFading;
    if (wasFading && fadeTime_ <= 0.0f) {
        dropSavedTree();
    }
    advanceClip(deltaTime);
    return progress;
}

void TreePlayback::advanceClip(float deltaTime) {
    const ClipEntry head = currentState();
    if (!head) {
        return;
    }
    const ClipStep step = stepClip(*head, time1_);
    if (step.ended) {
        stateQueue_.erase(stateQueue_.begin());
        time1_ = 0.0f;
        animStarted(stateQueue_.empty() ? -1 : stateQueue_.front()->index);
    }
    time1_ += head->speed * deltaTime * FRAME_RATE;
    ui1_ = TreeFrame::at(step.pose.frame);
}

bool TreePlayback::testVisibility(Vec3 position) {
    constexpr float assumedSize = 10.0f;
    const Ref<engine::Camera> camera = engine::Camera::main();
    visible_ = camera && camera->frustum().touches({position, Vec3(assumedSize)});
    return visible_;
}

}  // namespace quillon
