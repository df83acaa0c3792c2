#pragma once

#include "animation/cutout/clip.hpp"

namespace quillon {

namespace TBData {
struct AnimationInfo;
}
class TBAnimData;

/// Any animation that reports the starts of its clips and can be posed.
class INVAnimation {
public:
    virtual ~INVAnimation() = default;

    /// With the index of the clip that became current, or -1 when none is any more.
    Event<int> animStarted;

    virtual std::shared_ptr<INVAnimState> CurrentState() const = 0;
    /// Frames into the current clip.
    virtual float Time() const = 0;
    virtual void setTime(float frames) = 0;
    virtual float FrameRate() const = 0;
    virtual void setPose(int animIndex, float progress) = 0;
    virtual std::vector<std::shared_ptr<INVAnimState>> Animations() = 0;
};

/// A cut-out animation with a queue of clips. Every index is a clip's, never a group's. Without a
/// mode, a clip plays in its own.
class ITBAnimation : public INVAnimation {
public:
    ClipEntry crossFade(int index, float seconds) {
        return crossFade(index, animAt(index).mode, seconds);
    }
    ClipEntry crossFade(int index, ClipMode mode, float seconds) {
        return fadeTo(index, mode, seconds);
    }
    ClipEntry playAnimation(int index) { return playAnimation(index, animAt(index).mode); }
    ClipEntry playAnimation(int index, ClipMode mode);
    ClipEntry addToQueue(int index) { return addToQueue(index, animAt(index).mode); }
    ClipEntry addToQueue(int index, ClipMode mode) { return enqueue(index, mode); }
    virtual void clearQueue() = 0;

    virtual Ref<TBAnimData> animData() const = 0;
    /// None without data.
    std::shared_ptr<TBData::AnimationInfo> animInfo() const;
    int StateCount() const;
    /// The stored clip. Throws when there is no such.
    CutoutClip& animAt(int index) const;
    /// None when nothing plays.
    virtual ClipEntry currentState() const = 0;
    /// Whether `currentState` is some, without sharing it.
    virtual bool playsAClip() const = 0;
    virtual int currentStateId() const = 0;

    virtual engine::Color Color() const = 0;
    virtual void setColor(engine::Color color) = 0;
    virtual bool isVisible() const = 0;
    /// One step. `id` is the registration with the updater that is to draw it, or 0.
    virtual PoseInfo remoteUpdate(float deltaTime, int id) = 0;

    std::shared_ptr<INVAnimState> CurrentState() const override { return currentState(); }
    float FrameRate() const override { return cutoutFrameRate; }
    std::vector<std::shared_ptr<INVAnimState>> Animations() override;

private:
    virtual ClipEntry fadeTo(int index, ClipMode mode, float seconds) = 0;
    virtual ClipEntry enqueue(int index, ClipMode mode) = 0;
};

/// Holds a cut-out animation for others to reach.
class ITBAnimationOwner {
public:
    virtual ~ITBAnimationOwner() = default;

    virtual Ref<engine::Transform> Tr() const = 0;
    virtual Ref<ITBAnimation> anim() const = 0;
};

}  // namespace quillon
