#pragma once

#include "level_objects/camera/camera.hpp"

namespace quillon {

/// How the camera behaves in one part of a level. The area manager tells areas apart by identity.
class KXCameraArea : public engine::Object {
public:
    enum class Mode { Static, Following };

    KXCamera::Rule extraRule;
    Vec3 localPosition;
    Ref<engine::Transform> parent;  ///< The space of `localPosition`; none for the world.
    Vec3 cameraPos;                 ///< From `localPosition`. Its z is the camera's own.
    Mode mode = Mode::Following;
    bool immediate = false;  ///< The camera jumps when the area becomes active.
    Vec2 followRate{1.0f};
    Vec3 followTightness = KXCamera::defaultTightness;
    float velocityMultiplayer = 1.0f;
    int priority = 0;

    Vec3 cameraOffset() const { return cameraPos; }
    void setCameraOffset(Vec3 offset) { cameraPos = offset; }
    Vec3 Position() const { return inWorld(localPosition); }
    Vec3 CameraPos() const { return inWorld(localPosition + cameraPos); }
    KXCameraArea Clone() const { return *this; }

    static void describe(engine::TypeBuilder<KXCameraArea>& type);

private:
    Vec3 inWorld(Vec3 local) const { return parent ? parent->transformPoint(local) : local; }
};

}  // namespace quillon
