/*
 * Pins a plane to the main camera and turns mouse pixels into its units, which elements then use
 * to test whether the mouse is over them. `setZ` must come first, since it measures the `size`
 * that the conversion divides by.
 */
#include "menus/gui/layer.hpp"

#include "engine/input/input.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/screen.hpp"

namespace quillon {

void Layer::setZ(float depth) {
    z = depth;
    const engine::Camera& camera = *engine::Camera::main();
    const Vec3 corner = getLeftBottomCornerPos(camera, z);
    transform().setParent(&camera.transform());
    transform().setLocalPosition(corner);
    // The corner is half the view away from the centre, so (-8, -4.5) gives a size of (16, 9).
    size = Vec2(corner) * -2.0f;
}

Vec2 Layer::convertMousePos(Vec2 screenPosition) const {
    // The width alone sets the scale for both axes: at 1920 pixels over 16 units, 120 pixels make
    // a unit.
    return screenPosition / (screenSize().x / size.x);
}

Vec3 Layer::getLeftBottomCornerPos(const engine::Camera& camera, float z, Vec3 offset) {
    return engine::toVec3(-camera.halfSizeAt(z), z) + offset;
}

Vec2 Layer::screenSize() {
    return engine::screen::size();
}

float Layer::aspect(const engine::Camera& camera) {
    return camera.aspect();
}

void Layer::eachFrame() {
    mPos_ = convertMousePos(engine::input::mousePosition());
}

void Layer::describe(engine::TypeBuilder<Layer>& type) {
    type.field("z", &Layer::z);
}
ENGINE_REGISTER(Layer);

bool GUIComponent::mouseOffset(Vec2& offset, Vec2 mousePosition) const {
    // The offset is written even when the answer is false. The element's local position must be in
    // the layer's space.
    offset = parent->convertMousePos(mousePosition) - Vec2(transform().localPosition());
    return bounds.contains(offset);
}

void GUIComponent::describe(engine::TypeBuilder<GUIComponent>& type) {
    type.field("parent", &GUIComponent::parent).field("bounds", &GUIComponent::bounds);
}
ENGINE_REGISTER(GUIComponent);

}  // namespace quillon
