/*
 * Drives an airborne character by overwriting its velocity on each update, until effectTime has
 * passed or the feet touch the ground. doActionForced() reports the start and sets the deadline.
 * update() then calls cancel(), which reports the end at once or after disableEventDelay.
 */
#include "characters/actions/push_action.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/physics.hpp"
#include "foundation/actions/wait_sec.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

void KXWCPushAction::doActionForced() {
    onStateChange(true);
    endTime_ = engine::time::now() + effectTime;
    animController().setCurrentGroup(animGroup);
}

bool KXWCPushAction::update() {
    if (endTime_ <= engine::time::now() || feet().onGround()) {
        cancel();
        return false;
    }
    // Computed afresh from the time in the state, so other changes to the velocity do not build
    // up. With a push of 10 up, gravity -10 and scale 1, the vertical speed is 5 after 0.5 s.
    rb().setVelocity(pushVelocity +
                     engine::physics::gravity() * (timeInState() * rb().gravityScale()));
    return true;
}

void KXWCPushAction::cancel() {
    if (disableEventDelay < 1e-7f) {
        onStateChange(false);
        return;
    }
    const auto reportEnd = [this] {
        // If the action is active again after the delay, the earlier end must not be reported in
        // the middle of the new push.
        if (!activeAction()) {
            onStateChange(false);
        }
    };
    WaitSec::ExecureDelayed(disableEventDelay, bind(reportEnd));
}

void KXWCPushAction::describe(engine::TypeBuilder<KXWCPushAction>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("onStateChange", &KXWCPushAction::onStateChange)
        .field("effectTime", &KXWCPushAction::effectTime)
        .field("pushVelocity", &KXWCPushAction::pushVelocity)
        .field("animGroup", &KXWCPushAction::animGroup)
        .field("disableEventDelay", &KXWCPushAction::disableEventDelay);
}
ENGINE_REGISTER(KXWCPushAction);

}  // namespace quillon
