/*
 * Combines background placements and applies them to transforms. A placement scales first, then
 * rotates, then moves, and its depth scale is derived from the x scale. Dividing is multiplying by
 * the parent's inverse.
 */
#include "terrain/background/item_interfaces.hpp"

namespace quillon {

// Without rotation, a parent at x 10 with scale 2 puts a child at x 3 at 10 + 2 * 3 = 16. The
// result is complete before it is assigned, so either argument may be this object.
void BackgroundMovable::multiply(const BackgroundMovable& parent, const BackgroundMovable& child) {
    *this = {parent.pos + parent.realRot * (parent.scl3D() * child.pos),
             parent.realRot * child.realRot, child.scl * parent.scl};
}

void BackgroundMovable::divide(const BackgroundMovable& parent, const BackgroundMovable& child) {
    multiply(parent.newInversed(), child);
}

BackgroundMovable BackgroundMovable::newInversed() const {
    // Both parts of the scale must be nonzero, since each divides 1.
    const Vec3 scale = 1.0f / Vec3(scl.x, scl.y, scl.x);
    const Quat rotation = glm::inverse(realRot);
    return {rotation * (-pos * scale), rotation, Vec2(scale)};
}

void BackgroundMovable::place(engine::Transform& transform, engine::Transform* parent) const {
    // Comes first, so that the local values below are set within the new parent.
    transform.setParent(parent, engine::Transform::Keep::Local);
    transform.setLocalPosition(pos);
    transform.setLocalRotation(realRot);
    transform.setLocalScale(scl3D());
}

void BackgroundMovable::placeFlat(engine::Transform& transform, engine::Transform* parent) const {
    place(transform, parent);
    // Replaces the scale that place has just set, so it must follow that call.
    transform.setLocalScale(engine::toVec3(scl));
}

void BackgroundMovable::describe(engine::TypeBuilder<BackgroundMovable>& type) {
    type.field("pos", &BackgroundMovable::pos)
        .field("realRot", &BackgroundMovable::realRot)
        .field("scl", &BackgroundMovable::scl);
}

void BackgroundItem::describe(engine::TypeBuilder<BackgroundItem>& type) {
    type.base<BackgroundMovable>()
        .field("id", &BackgroundItem::id)
        .field("color", &BackgroundItem::color)
        .field("state", &BackgroundItem::state);
}

Ref<engine::Transform> requireOwnTransform(const engine::Component& owner,
                                           Ref<engine::Transform> transform) {
    // A null transform fails this test too, as the owner's has a real address.
    if (transform != &owner.transform()) {
        throw std::logic_error("given transform is null or not belong to this object");
    }
    return transform;
}

}  // namespace quillon
