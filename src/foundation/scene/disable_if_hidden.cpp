/*
 * Counts down after the renderer goes out of sight, using the component's own enabled flag as the
 * switch: whenBecameInvisible turns it on and refills leftTime_, and settle, reached from
 * eachFrame or on becoming visible, turns it off again.
 */
#include "foundation/scene/disable_if_hidden.hpp"

namespace quillon {

void DisableIfHidden::whenBecameInvisible() {
    setEnabled(true);
    leftTime_ = delay;
}

void DisableIfHidden::eachFrame() {
    leftTime_ -= engine::time::delta();
    if (leftTime_ < 0) {
        settle(false);
    }
}

void DisableIfHidden::settle(bool targetsEnabled) {
    setEnabled(false);
    for (const auto& target : targets) {
        if (target) {
            target->setEnabled(targetsEnabled);
        }
    }
}

void DisableIfHidden::describe(engine::TypeBuilder<DisableIfHidden>& type) {
    type.field("targets", &DisableIfHidden::targets).field("delay", &DisableIfHidden::delay);
}
ENGINE_REGISTER(DisableIfHidden);

}  // namespace quillon
