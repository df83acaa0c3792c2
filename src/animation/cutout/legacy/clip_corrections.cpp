/*
 * Plays a clip while sliding an object along one axis during part of it. The clip fades in over
 * its first frames, and a delayed call starts the move when that lead has passed, with a length
 * counted in clip frames. A separate finish listener puts an object at a stored position.
 */
#include "animation/cutout/legacy/clip_corrections.hpp"

#include "animation/cutout/legacy/legacy_animation.hpp"
#include "foundation/actions/wait_sec.hpp"

namespace quillon::ToonBoomAnimationHelper {

AxisMove::AxisMove(float seconds, engine::Transform& moved, int axis, float target)
    : AbstractAction(seconds),
      tr_(moved),
      axis_(axis),
      target_(target),
      distance_(target - moved.localPosition()[axis]) {}

void AxisMove::Update(float /*deltaTime*/, float progress) {
    if (!tr_) {
        stop();
        return;
    }
    Vec3 position = tr_->localPosition();
    // Counted back from the target so that progress 1 lands on it exactly: from 2 to 10 the
    // distance is 8, and progress 0.25 gives 10 - 0.75 * 8 = 4. The other axes keep their current
    // values.
    position[axis_] = target_ - (1.0f - progress) * distance_;
    tr_->setLocalPosition(position);
}

void playAnimationWithCorrectionY(ToonBoomAnimation& anim, int state, float speed,
                                  int preFrameCount, int correctionFrameCount,
                                  std::shared_ptr<AbstractAction> moveAction) {
    // A clip at speed 2 has frames half as long, which shortens lead and move alike. The speed
    // must not be 0.
    const float frameLength = 1.0f / (speed * cutoutFrameRate);
    const float lead = static_cast<float>(preFrameCount) * frameLength;
    // The lambda captures by copy, so the shared pointer keeps the move alive through the delay.
    WaitSec::ExecureDelayed(lead, [=] {
        if (moveAction) {
            moveAction->totalTime = static_cast<float>(correctionFrameCount) * frameLength;
            moveAction->fire();
        }
    });
    anim.crossFade(state, ClipMode::Once, lead)->speed = speed;
}

std::shared_ptr<AbstractAction> playAnimationWithCorrectionY(ToonBoomAnimation& anim,
                                                             engine::Transform* parent, int state,
                                                             float speed, int preFrameCount,
                                                             int correctionFrameCount, int axises,
                                                             Vec3 targetDeltaPos) {
    std::shared_ptr<AbstractAction> move;
    if (parent && (axises & Y) != 0) {
        // The length of 1 second is a placeholder that the delayed call replaces just before
        // firing.
        move = std::make_shared<MoveY>(1.0f, *parent, parent->localPosition().y + targetDeltaPos.y);
    } else if (parent && (axises & X) != 0) {
        move = std::make_shared<MoveX>(1.0f, *parent, parent->localPosition().x + targetDeltaPos.x);
    }
    playAnimationWithCorrectionY(anim, state, speed, preFrameCount, correctionFrameCount, move);
    return move;
}

void aas_onFinish(IAction& sender, const ActionEventArgs& /*arguments*/) {
    // The listener needs a teleportInfo in the sender's pocket and an object that still exists.
    const teleportInfo& teleport = sender.pocket.asRecord<teleportInfo>();
    teleport.objToTeleport->setLocalPosition(teleport.targetPos);
}

}  // namespace quillon::ToonBoomAnimationHelper
