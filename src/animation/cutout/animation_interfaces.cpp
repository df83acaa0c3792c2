/*
 * Builds the clip lookups that cut-out animations share on the virtual calls that each supplies,
 * chiefly animData, clearQueue and enqueue.
 */
#include "animation/cutout/animation_interfaces.hpp"

#include "animation/cutout/data/animation_data.hpp"

namespace quillon {

ClipEntry ITBAnimation::playAnimation(int index, ClipMode mode) {
    clearQueue();
    return addToQueue(index, mode);
}

std::shared_ptr<TBData::AnimationInfo> ITBAnimation::animInfo() const {
    const Ref<TBAnimData> data = animData();
    return data ? data->AnimInfo() : nullptr;
}

int ITBAnimation::StateCount() const {
    const auto info = animInfo();
    return info ? static_cast<int>(info->animations.size()) : 0;
}

CutoutClip& ITBAnimation::animAt(int index) const {
    // StateCount is 0 without data, so every index throws then, and the info used below is never
    // null.
    if (index < 0 || index >= StateCount()) {
        throw std::out_of_range(fmt::format("the animation has no clip {}", index));
    }
    return animInfo()->animations[index];
}

std::vector<std::shared_ptr<INVAnimState>> ITBAnimation::Animations() {
    std::vector<std::shared_ptr<INVAnimState>> clips;
    for (int index = 0; index < StateCount(); ++index) {
        // Shares ownership of the whole info while pointing at one clip inside it, so a held clip
        // keeps its data alive.
        clips.emplace_back(animInfo(), &animAt(index));
    }
    return clips;
}

}  // namespace quillon
