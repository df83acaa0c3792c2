#pragma once

#include "animation/cutout/clip.hpp"
#include "foundation/collections/constant_indexed_list.hpp"

namespace quillon {

class TBAnimation;

/// The order of the late steps: those who choose frames, the updater, and those who read nodes.
namespace lateOrder {
inline constexpr int animationSyncs = 10;
inline constexpr int animationUpdater = 20;
inline constexpr int nodeFollowers = 30;
}  // namespace lateOrder

/// Draws every registered TBAnimation once a frame, at the frame last handed in for it.
/// A registration's id is 0 while there is none.
class TBAnimationUpdater : public engine::Component {
public:
    struct PlayInfo {
        Ref<TBAnimation> anim;
        PoseInfo poseInfo;
        float deltaTime = 0.0f;
    };

    static Ref<TBAnimationUpdater> Shared();
    /// None rather than making it.
    static Ref<TBAnimationUpdater> SharedUnsafe();
    /// Ends a registration, if the updater is still there.
    static void release(int& id);

    void addAnimation(PlayInfo info, int& id);
    void removeAnimation(int& id);
    void updateParams(int id, PlayInfo info);

private:
    void drawAll();
    void afterFrame() override { drawAll(); }
    int afterFrameOrder() const override { return lateOrder::animationUpdater; }

    Norvak::ConstantIndexedList<PlayInfo> animations_;
};

}  // namespace quillon
