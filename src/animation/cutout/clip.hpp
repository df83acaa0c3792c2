#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// Every cut-out runtime counts this many frames to the second.
inline constexpr float cutoutFrameRate = 60.0f;

/// How a clip runs through its frames. Also known as ToonBoomAnimation::Mode.
enum class ClipMode {
    Once,
    Loop,
    PingPong,
    Backward,
    PingPongLoop,
    OnceNoInterpolate,
    LoopNoInterpolate,
    BackwardLoop,
};

bool isLoop(ClipMode mode);
/// Whether `own` is the whole-frame form of `requested`.
bool isNoInterpolatedVersion(ClipMode requested, ClipMode own);

/// What any runtime tells of a clip.
class INVAnimState {
public:
    virtual ~INVAnimState() = default;

    /// The length of one pass, in the animation's frames.
    virtual float Period() const = 0;
    virtual float Speed() const = 0;
    virtual void setSpeed(float speed) = 0;
};

/// A range of an animation's frames. Also known as ToonBoomAnimation::State.
struct CutoutClip : INVAnimState {
    int startFrame = 0;
    int endFrame = 0;  ///< Inclusive.
    float speed = 0.5f;
    std::string name;
    ClipMode mode = ClipMode::Once;

    float frameCount() const { return static_cast<float>(endFrame - startFrame + 1); }
    void setSpeedByTotalTime(float seconds, float /*frameRate*/ = cutoutFrameRate) {
        speed = frameCount() / (seconds * cutoutFrameRate);
    }
    /// The frame `progress` of the way through; at 1, the one after its end.
    float frameAt(float progress) const { return frameCount() * progress + startFrame; }

    float Period() const override { return frameCount(); }
    float Speed() const override { return speed; }
    void setSpeed(float value) override { speed = value; }

    /// Only the frames count.
    bool operator==(const CutoutClip& other) const {
        return startFrame == other.startFrame && endFrame == other.endFrame;
    }
    int hash() const { return endFrame + startFrame * 100000; }

    static void describe(engine::TypeBuilder<CutoutClip>& type);
};

/// A copy of a clip in a play queue. Changing it, as its speed, leaves the stored clip alone.
struct QueuedClip : CutoutClip {
    int index = -1;  ///< Of the stored clip.
};
using ClipEntry = std::shared_ptr<QueuedClip>;

/// A frame to show. A negative one means none.
struct PoseInfo {
    bool noInterpolate = false;
    float frame = 0.0f;
};

struct ClipStep {
    PoseInfo pose;
    bool ended = false;
};

/// What the clip shows after `time` frames. A looping clip wraps `time`.
ClipStep stepClip(const CutoutClip& clip, float& time);

}  // namespace quillon
