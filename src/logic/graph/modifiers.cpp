/*
 * Keeps the placement of level nodes that are not blocks, and converts it between world space and
 * the space a node is stored in. `getTransformForEditor` chooses that space: a parent if the node
 * has one, else the root, else the node's own object. The position and rotation accessors go
 * through it, so changing a parent changes what the stored numbers mean. That is why world
 * placement is read before such a change and written back after it.
 */
#include "logic/graph/modifiers.hpp"

#include "engine/physics/collider.hpp"
#include "game/level/map.hpp"
#include "logic/graph/map_object.hpp"

namespace quillon {

using engine::Transform;

// Reads without a root and writes with one, which changes the space from the node's own object to
// the root. With the object at (10,0), the root at the origin and no turning, a `pos` of (2,1)
// becomes (12,1). A node that hangs on a parent uses the parent's space both times and so keeps
// its numbers.
void KXMapModifier::settleIn(const KXMapElements& root) {
    const Vec3 position = getRealPosForEditor(nullptr);
    const Quat rotation = getRotationForEditor(nullptr);
    setRealPosFromEditor(&root, position);
    setRotationFromEditor(&root, rotation);
}

Transform& KXMapModifier::getTransformForEditor(const KXMapElements* root) const {
    return root ? root->transform() : transform();
}

void KXMapModifier::keepingWorldPlacement(const KXMapElements* root,
                                          engine::FunctionRef<void()> change) {
    const Vec3 position = getRealPosForEditor(root);
    const Quat rotation = getRotationForEditor(root);
    // Both readings must come before this call, because the setters after it already work in the
    // new space. Hung on an unturned block at (5,0), a node at world (2,0) ends up with `pos`
    // (-3,0).
    change();
    setRealPosFromEditor(root, position);
    setRotationFromEditor(root, rotation);
}

void KXModifierPos::setPos3(Vec3 position) {
    pos = position;
    // `pos` holds only x and y; a node that does not override `setZ` drops the depth here.
    setZ(position.z);
}

Vec3 KXModifierPos::getRealPosForEditor(const KXMapElements* root) const {
    return getTransformForEditor(root).transformPoint(pos3());
}

void KXModifierPos::setRealPosFromEditor(const KXMapElements* root, Vec3 position) {
    setPos3(getTransformForEditor(root).inverseTransformPoint(position));
}

void KXModifierPos::describe(engine::TypeBuilder<KXModifierPos>& type) {
    type.base<KXMapModifier>().field("pos", &KXModifierPos::pos);
}
ENGINE_REGISTER(NVModifierPlaceholder);

Quat KXModifierPosRot::getRotationForEditor(const KXMapElements* root) const {
    return getTransformForEditor(root).rotation() * rot;
}

void KXModifierPosRot::setRotationFromEditor(const KXMapElements* root, Quat rotation) {
    // Solves space * rot = rotation for `rot`, so the inverse must stand on the left. In a space
    // turned by 30 degrees, a wanted 90 about the same axis is stored as 60.
    rot = glm::inverse(getTransformForEditor(root).rotation()) * rotation;
}

// Sets local values, so `made` should already be under the transform that `pos` and `rot` refer
// to.
void KXModifierPosRot::place(Transform& made) const {
    made.setLocalPosition(pos3());
    made.setLocalRotation(rot);
}

void KXModifierPosRot::describe(engine::TypeBuilder<KXModifierPosRot>& type) {
    type.base<KXModifierPos>().field("rot", &KXModifierPosRot::rot);
}

void KXModifierObj::setParent(const KXMapElements* root, KXMapObject* block) {
    if (block != parent) {
        keepingWorldPlacement(root, [&] { parent = block; });
    }
}

Transform& KXModifierObj::getParentTransfom(const KXMap& map) const {
    return parent ? parent->tr() : map.transform();
}

Transform& KXModifierObj::getTransformForEditor(const KXMapElements* root) const {
    return parent ? parent->tr() : KXModifierPosRot::getTransformForEditor(root);
}

// Keeps `pos` and `rot` as they are, so the node moves with its new space, unlike in `setParent`.
// A transform with no block to be found clears the parent.
void KXModifierObj::setTransformForEditor(const KXMapElements*, Transform* space) {
    parent = space ? space->componentInParents<KXMapObject>() : nullptr;
}

void KXModifierObj::describe(engine::TypeBuilder<KXModifierObj>& type) {
    type.base<KXModifierPosRot>().field("parent", &KXModifierObj::parent);
}

void KXModifierWithTransform::setParent(const KXMapElements* root, Transform* space) {
    if (space != parent) {
        keepingWorldPlacement(root, [&] { parent = space; });
    }
}

Transform& KXModifierWithTransform::getParentTransfom(const KXMap& map) const {
    return parent ? *parent : map.transform();
}

Transform& KXModifierWithTransform::getTransformForEditor(const KXMapElements* root) const {
    return parent ? *parent : KXModifierPosRot::getTransformForEditor(root);
}

void KXModifierWithTransform::describe(engine::TypeBuilder<KXModifierWithTransform>& type) {
    type.base<KXModifierPosRot>().field("parent", &KXModifierWithTransform::parent);
}

// The outline is already relative to `pos` and `rot`, so it is passed on unchanged once the object
// is placed. With `isTrigger` false the collider is solid, though the object is still called
// "trigger".
Ref<engine::PolygonCollider> KXPolygonModifier::generateTrigger(Transform* under, int layer,
                                                                bool isTrigger) const {
    const auto made = engine::createObject("trigger", under);
    made->setLayer(layer);
    place(made->transform());
    const auto collider = made->addComponent<engine::PolygonCollider>();
    collider->setPoints(points);
    collider->setTrigger(isTrigger);
    return collider;
}

void KXPolygonModifier::describe(engine::TypeBuilder<KXPolygonModifier>& type) {
    type.base<KXModifierObj>().field("points", &KXPolygonModifier::points);
}

void KXSpawnerInterface::updateSpawnedForEditor(Transform& spawned) {
    // The interface is no node itself, so a class that uses this default must also be a
    // `SlotfulComponent`; otherwise the cast throws `std::bad_cast`.
    const auto& node = dynamic_cast<const SlotfulComponent&>(*this);
    spawned.setPosition(node.getRealPosForEditor(nullptr));
    spawned.setRotation(node.getRotationForEditor(nullptr));
}

}  // namespace quillon
