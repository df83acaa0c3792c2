/*
 * Keeps the ground and wall state that concrete movers share. Subclasses find the ground and set
 * `GroundCollider`; the wall flags are rebuilt here from the contacts of `rb`. Flags are aged
 * first and replaced when a new wall contact comes in, so a touch outlives its last contact by one
 * step.
 */
#include "physics/movers/base_mover.hpp"

#include "engine/physics/all.hpp"
#include "foundation/scene/extensions.hpp"

namespace quillon {

Ref<engine::Body> NVBaseMover::GroundBody() const {
    return GroundCollider ? GroundCollider->body() : nullptr;
}

bool NVBaseMover::groundColliderEnabled() const {
    return groundCollider && groundCollider->enabled();
}

void NVBaseMover::setGroundColliderEnabled(bool enabled) {
    if (groundCollider) {
        groundCollider->setEnabled(enabled);
    }
}

void NVBaseMover::forceOnAir(float /*time*/) {
    if (onGround()) {
        // Strictly in the past, so that a test of the present against the grounded time fails at
        // once.
        lastGroundTime_ = engine::time::now() - 0.001f;
    }
    GroundCollider = nullptr;
}

void NVBaseMover::fixedUpdate(bool /*updateRotation*/) {
    // Left (2) first becomes 4098, still readable as Left; a second step without wall contact
    // leaves 4096 alone.
    touchedWalls = touchingWall(Outdated) ? Outdated : touchedWalls | Outdated;
    if (!rb) {
        return;
    }
    for (const engine::ContactPoint& contact :
         OrvexExtensionMethods::getContactsEasyNonAlloc(*rb)) {
        noteWall(contact);
    }
}

void NVBaseMover::whenCreated() {
    // Authored references win over the object's own parts.
    if (!tr) {
        tr = transform();
    }
    if (!rb) {
        rb = component<engine::Body>();
    }
}

Vec2 NVBaseMover::worldFeetPosition() const {
    return tr->transformPoint(engine::toVec3(feetPosition));
}

void NVBaseMover::noteWall(const engine::ContactPoint& contact) {
    const Vec2 inward = rb->worldCenterOfMass() - contact.point;
    // Turns the normal toward the body's centre: a normal of (-1, 0) with the centre to the right
    // becomes (1, 0), which means a wall on the left.
    const Vec2 normal = contact.normal * engine::sign(glm::dot(contact.normal, inward));
    if (normal.y > minGroundNormalY || (wallControl && !wallControl(*contact.other))) {
        return;
    }
    const Ref<engine::Body> ground = GroundBody();
    const Ref<engine::Body> wall = contact.other->body();
    // A collider without a body cannot be pushed, so both sides need one, and at least one must
    // not be kinematic.
    const bool movable = ground && wall && !(ground->isKinematic() && wall->isKinematic());
    const bool left = normal.x > 0.0f;

    // The first wall of a step drops the leftovers; later ones find `Outdated` gone and add to the
    // flags.
    if (touchingWall(Outdated)) {
        touchedWalls = None;
    }
    touchedWalls |= left ? Left : Right;
    if (movable) {
        touchedWalls |= left ? FullLeft : FullRight;
    }
}

void NVBaseMover::describe(engine::TypeBuilder<NVBaseMover>& type) {
    type.field("feetPosition", &NVBaseMover::feetPosition)
        .field("rb", &NVBaseMover::rb)
        .field("tr", &NVBaseMover::tr)
        .field("minGroundNormalY", &NVBaseMover::minGroundNormalY)
        .field("groundCollider", &NVBaseMover::groundCollider);
}

}  // namespace quillon
