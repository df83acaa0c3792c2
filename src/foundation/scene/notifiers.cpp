/*
 * Registers the notifier components and binds four button messages to one empty handler, so that
 * each arrives and does nothing.
 */
#include "foundation/scene/notifiers.hpp"

namespace quillon {

ENGINE_REGISTER(UpdateNotifier);
ENGINE_REGISTER(NotifyOnDestroy);

void BroadcastWrapper::describe(engine::TypeBuilder<BroadcastWrapper>& type) {
    for (const char* button : {"RightBumper", "LeftBumper", "RightTrigger", "LeftTrigger"}) {
        type.method(button, &BroadcastWrapper::ignore);
    }
}
ENGINE_REGISTER(BroadcastWrapper);

}  // namespace quillon
