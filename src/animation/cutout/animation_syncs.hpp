#pragma once

#include "animation/cutout/node_links.hpp"

namespace quillon {

/// Has other animations drawn at the frame that a source shows, plus an offset. It sleeps while
/// the renderer on its own object is unseen.
class AnimationSyncBase : public engine::Component {
public:
    Ref<TBAnimation> sourceAnim;

    bool syncEnabled() const { return syncEnabled_; }
    /// Also shows or hides the targets' objects.
    virtual void setSyncEnabled(bool on);

    engine::Color Color() const { return sourceAnim->Color(); }
    void setColor(engine::Color color);

    static void describe(engine::TypeBuilder<AnimationSyncBase>& type);

private:
    virtual std::span<const Ref<TBAnimation>> targets() const = 0;
    virtual int frameOffset() const = 0;

    void whenCreated() override { setSyncEnabled(syncEnabled_); }
    void whenEnabled() override;
    void whenDisabled() override;
    void whenBecameVisible() override;
    void whenBecameInvisible() override;
    void afterFrame() override;
    int afterFrameOrder() const override;

    std::vector<int> targetIds_;
    bool syncEnabled_ = false;
};

/// Keeps one animation in step with a source that goes on playing.
class TBAnimationAnimSync : public AnimationSyncBase {
public:
    Ref<TBAnimation> targetAnim;
    int targetAnimationsOffset = 0;

    static void describe(engine::TypeBuilder<TBAnimationAnimSync>& type);

private:
    std::span<const Ref<TBAnimation>> targets() const override {
        return {&targetAnim, targetAnim ? 1u : 0u};
    }
    int frameOffset() const override { return targetAnimationsOffset; }
};

/// Keeps several animations in step with a source, whose own clip it stops.
class TBMultiAnimationSync : public AnimationSyncBase {
public:
    std::vector<Ref<TBAnimation>> targetAnims;
    int targetAnimationOffset = 0;

    void setSyncEnabled(bool on) override;
    engine::Color color() const { return Color(); }

    static void describe(engine::TypeBuilder<TBMultiAnimationSync>& type);

private:
    std::span<const Ref<TBAnimation>> targets() const override { return targetAnims; }
    int frameOffset() const override { return targetAnimationOffset; }
};

/// Moves some of a figure's nodes into a second animation, so that a rope can pass between them.
class TBAnimationFrontPartManager : public TBAnimationAnimSync {
public:
    TBNodeList sourceParts;

    bool frontPartsEnabled() const { return syncEnabled(); }
    void setFrontPartsEnabled(bool on);

    static void describe(engine::TypeBuilder<TBAnimationFrontPartManager>& type);
};

/// Numbered still poses of one animation.
class TBAnimationPoses : public engine::Component {
public:
    struct Pose {
        int animIndex = 0;
        float progress = 0.0f;

        static void describe(engine::TypeBuilder<Pose>& type);
    };

    int defaultPose = -1;
    std::vector<Pose> poses;
    Ref<TBAnimation> anim;

    void setPose(int index);
    static void describe(engine::TypeBuilder<TBAnimationPoses>& type);

private:
    void whenStarted() override;
};

}  // namespace quillon
