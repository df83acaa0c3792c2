/*
 * Shows a count as a row of segments, changing just those between the old count and the new one.
 * At most one segment per call is animated; the others jump to their end pose. The first call
 * empties the whole row, so the segments agree with the initial count of 0.
 */
#include "level_objects/tutorials/progress_bar.hpp"

#include <algorithm>

#include "animation/cutout/animation_interfaces.hpp"

namespace quillon {

namespace {

constexpr float fadeTime = 0.15f;
constexpr float catchUpSpeed = 10.0f;

}  // namespace

void NVProgressBarAnimation::setProgress(int filled, bool animate) {
    if (!std::exchange(initialized_, true)) {
        for (int segment = 0; segment < std::ssize(anims); ++segment) {
            pose(segment, false);
        }
    }
    if (filled == progress_) {
        return;
    }
    // The segment animated by the previous call may still be moving, so it is sped up tenfold to
    // finish soon.
    if (const ClipEntry unfinished =
            lastAnim_ >= 0 ? anims.at(lastAnim_)->currentState() : nullptr) {
        unfinished->speed = catchUpSpeed;
    }

    const bool rising = filled > progress_;
    // The moving segment is the one at the new edge. From 0 to 2, segment 0 is posed full and
    // segment 1 fills; from 3 to 1, segment 2 is posed empty and segment 1 rewinds.
    const int last = rising ? filled - 1 : filled;
    lastAnim_ = animate ? last : -1;
    for (int segment = std::min(filled, progress_); segment < std::max(filled, progress_);
         ++segment) {
        if (segment == lastAnim_) {
            anims.at(segment)->crossFade(rising ? forwardAnim : rewindAnim, fadeTime)->speed = 1;
        } else {
            pose(segment, rising);
        }
    }
    progress_ = filled;
}

void NVProgressBarAnimation::pose(int segment, bool full) const {
    anims.at(segment)->clearQueue();
    anims.at(segment)->setPose(forwardAnim, full ? 1 : 0);
}

void NVProgressBarAnimation::describe(engine::TypeBuilder<NVProgressBarAnimation>& type) {
    type.field("anims", &NVProgressBarAnimation::anims)
        .field("forwardAnim", &NVProgressBarAnimation::forwardAnim)
        .field("rewindAnim", &NVProgressBarAnimation::rewindAnim);
}
ENGINE_REGISTER(NVProgressBarAnimation);

}  // namespace quillon
