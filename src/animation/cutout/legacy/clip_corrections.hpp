#pragma once

#include "foundation/actions/action.hpp"

namespace quillon {

class ToonBoomAnimation;

/// Slides an object during some frames of a clip, for clips that end away from where they began.
namespace ToonBoomAnimationHelper {

enum Axis { X = 1, Y = 2 };

/// Moves a transform along one of its parent's axes.
class AxisMove : public AbstractAction {
public:
    AxisMove(float seconds, engine::Transform& moved, int axis, float target);

private:
    void Update(float deltaTime, float progress) override;

    Ref<engine::Transform> tr_;
    int axis_;
    float target_;
    float distance_;
};

struct MoveX : AxisMove {
    MoveX(float seconds, engine::Transform& moved, float targetX)
        : AxisMove(seconds, moved, 0, targetX) {}
};

struct MoveY : AxisMove {
    MoveY(float seconds, engine::Transform& moved, float targetY)
        : AxisMove(seconds, moved, 1, targetY) {}
};

struct teleportInfo {
    Ref<engine::Transform> objToTeleport;
    Vec3 targetPos;
};

/// Fades into the clip over its first frames, and runs `moveAction`, if any, over the next ones.
void playAnimationWithCorrectionY(ToonBoomAnimation& anim, int state, float speed,
                                  int preFrameCount, int correctionFrameCount,
                                  std::shared_ptr<AbstractAction> moveAction);
/// Answers the move that it made, along y if `axises` has both; none without a parent or an axis.
std::shared_ptr<AbstractAction> playAnimationWithCorrectionY(ToonBoomAnimation& anim,
                                                             engine::Transform* parent, int state,
                                                             float speed, int preFrameCount,
                                                             int correctionFrameCount, int axises,
                                                             Vec3 targetDeltaPos);

/// A finish listener for an action whose pocket holds a teleportInfo.
void aas_onFinish(IAction& sender, const ActionEventArgs& arguments);

}  // namespace ToonBoomAnimationHelper
}  // namespace quillon
