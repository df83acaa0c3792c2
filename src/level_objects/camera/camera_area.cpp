/*
 * Describes a camera area's settings to the engine's type builder under their member names.
 * `extraRule` is not among them, so a rule has to be assigned in code.
 */
#include "level_objects/camera/camera_area.hpp"

namespace quillon {

void KXCameraArea::describe(engine::TypeBuilder<KXCameraArea>& type) {
    type.field("localPosition", &KXCameraArea::localPosition)
        .field("parent", &KXCameraArea::parent)
        .field("cameraPos", &KXCameraArea::cameraPos)
        .field("mode", &KXCameraArea::mode)
        .field("immediate", &KXCameraArea::immediate)
        .field("followRate", &KXCameraArea::followRate)
        .field("followTightness", &KXCameraArea::followTightness)
        .field("velocityMultiplayer", &KXCameraArea::velocityMultiplayer)
        .field("priority", &KXCameraArea::priority);
}

}  // namespace quillon
