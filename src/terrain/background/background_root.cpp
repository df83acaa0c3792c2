/*
 * Takes the view's left and bottom edges at depth 1, negated to positive growth per unit of depth,
 * which xmin and xmax multiply by z.
 */
#include "terrain/background/background_root.hpp"

#include "engine/render/camera.hpp"
#include "menus/gui/layer.hpp"

namespace quillon {

void SBRoot::whenStarted() {
    const Vec3 corner = Layer::getLeftBottomCornerPos(*engine::Camera::main(), 1.0f);
    xgrow = -corner.x;
    ygrow = -corner.y;
}

void SBRoot::describe(engine::TypeBuilder<SBRoot>& type) {
    type.field("baseKadraj", &SBRoot::baseKadraj);
}
ENGINE_REGISTER(SBRoot);

}  // namespace quillon
