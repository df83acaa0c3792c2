/*
 * Turns the time a clip has run, counted in frames, into the frame to show and whether the clip is
 * over. stepClip wraps the caller's time for looping modes and then maps it by mode; the other
 * modes hold their final pose and go on reporting the end.
 */
#include "animation/cutout/clip.hpp"

namespace quillon {

bool isLoop(ClipMode mode) {
    using enum ClipMode;
    return mode == Loop || mode == PingPongLoop || mode == LoopNoInterpolate ||
           mode == BackwardLoop;
}

bool isNoInterpolatedVersion(ClipMode requested, ClipMode own) {
    using enum ClipMode;
    return (requested == Once && own == OnceNoInterpolate) ||
           (requested == Loop && own == LoopNoInterpolate);
}

ClipStep stepClip(const CutoutClip& clip, float& time) {
    using enum ClipMode;
    const auto start = static_cast<float>(clip.startFrame);
    const auto end = static_cast<float>(clip.endFrame);
    const float span = end - start;
    if (isLoop(clip.mode)) {
        // A plain loop lasts one frame more than its span, so that the last frame gets its full
        // turn: frames 10 to 19 have a span of 9 and a period of 10. There and back takes 18.
        const float period = clip.mode == PingPongLoop ? 2.0f * span : clip.frameCount();
        // A one-frame PingPongLoop has no period, and fmod by 0 would give NaN.
        time = period > 0.0f ? std::fmod(time, period) : 0.0f;
    }
    // For frames 10 to 19, a time of 12 is past the span and gives 10 + 18 - 12 = 16, on the way
    // back.
    const float thereAndBack = start + (time <= span ? time : 2.0f * span - time);

    switch (clip.mode) {
        case Once:
            return {{false, time >= span ? end : start + time}, time >= span};
        case Loop:
            return {{false, start + time}};
        case PingPong:
            return {{false, std::max(start, thereAndBack)}, time >= 2.0f * span};
        case Backward:
            return {{false, std::max(start, end - time)}, time >= span};
        case PingPongLoop:
            return {{false, thereAndBack}};
        case OnceNoInterpolate:
            return {{true, time >= span ? end : start + std::trunc(time)}, time >= span};
        case LoopNoInterpolate:
            return {{true, std::trunc(start + time)}};
        case BackwardLoop:
            return {{false, std::max(0.0f, end - time)}};
    }
    return {};
}

void CutoutClip::describe(engine::TypeBuilder<CutoutClip>& type) {
    type.field("startFrame", &CutoutClip::startFrame)
        .field("endFrame", &CutoutClip::endFrame)
        .field("speed", &CutoutClip::speed)
        .field("name", &CutoutClip::name)
        .field("mode", &CutoutClip::mode);
}

}  // namespace quillon
