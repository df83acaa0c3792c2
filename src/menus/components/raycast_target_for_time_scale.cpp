/*
 * Switches pointer input of a set of graphics on or off as the time scale crosses a threshold. It
 * compares each frame with the last known state and writes to the graphics only when that changes.
 */
#include "menus/components/raycast_target_for_time_scale.hpp"

#include "engine/ui/graphic.hpp"

namespace quillon {

void KXControlRaycastTargetForTimeScale::whenEnabled() {
    // The first graphic stands for them all; if it already matches the time scale, the first frame
    // writes nothing.
    lastState_ = !graphics.empty() && graphics.front()->takesPointer;
}

void KXControlRaycastTargetForTimeScale::eachFrame() {
    if (std::exchange(lastState_, trueState()) == trueState()) {
        return;
    }
    for (const Ref<engine::ui::Graphic>& graphic : graphics) {
        graphic->takesPointer = lastState_;
    }
}

void KXControlRaycastTargetForTimeScale::describe(
    engine::TypeBuilder<KXControlRaycastTargetForTimeScale>& type) {
    type.field("graphics", &KXControlRaycastTargetForTimeScale::graphics)
        .field("minTimeScaleForEnabled",
               &KXControlRaycastTargetForTimeScale::minTimeScaleForEnabled);
}
ENGINE_REGISTER(KXControlRaycastTargetForTimeScale);

}  // namespace quillon
