#include "input/input_blocker.hpp"

#include "engine/ui/canvas.hpp"
#include "level_objects/camera/camera.hpp"

namespace quillon {

namespace {

constexpr int blockingPriority = 5;

}  // namespace

void KXInputBlocker::whenCreated() {
    // Made inactive, it is created only by its first activation, which must stand.
    object().setActive(mrinput_.Priority() == blockingPriority);
    canvas->setCamera(KXCamera::Shared()->cam());
}

bool KXInputBlocker::Activated() const {
    return object().activeSelf();
}

void KXInputBlocker::setActivated(bool activated) {
    mrinput_.setPriority(activated ? blockingPriority : KXInput::MIN_PRIORITY);
    object().setActive(activated);
}

void KXInputBlocker::describe(engine::TypeBuilder<KXInputBlocker>& type) {
    type.field("canvas", &KXInputBlocker::canvas);
}
ENGINE_REGISTER(KXInputBlocker);

}  // namespace quillon
