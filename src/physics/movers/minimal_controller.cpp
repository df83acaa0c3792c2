/*
 * Gathers the parts of a walking character and tests for ground on request. Creation fills in the
 * transform and body, and the setters refuse parts of other objects. The ground answer is cached:
 * `isOnGround` returns what the last `updateIsOnGround` found, so an owner has to call that first.
 */
#include "physics/movers/minimal_controller.hpp"

#include "animation/cutout/animation_interfaces.hpp"
#include "engine/physics/all.hpp"
#include "foundation/scene/extensions.hpp"

namespace quillon {

void MBCharacterController2D::setTr(engine::Transform* value) {
    // Checked before the store, so a throw leaves the old part in place.
    requireOwn(value);
    tr_ = value;
}

void MBCharacterController2D::setRb(engine::Body* value) {
    requireOwn(value);
    rb_ = value;
}

void MBCharacterController2D::updateIsOnGround() {
    // The probe grows with the character: a `feetRadius` of 0.5 at a local x scale of 2 reaches 1
    // unit down from the feet.
    onGround_ = static_cast<bool>(
        engine::physics::raycast(tr_->transformPoint(engine::toVec3(feetPos)), -tr_->up(),
                                 tr_->localScale().x * feetRadius, walkableLayerMask));
}

void MBCharacterController2D::whenCreated() {
    if (!tr_) {
        setTr(&transform());
    }
    // The body is not an authored field; it is taken from the object, or added when there is none.
    setRb(OrvexExtensionMethods::getOrAddComponent<engine::Body>(*this));
    state_ = State::Standing;
}

void MBCharacterController2D::requireOwn(const engine::Component* part) const {
    // The null test comes first because the second one dereferences `part`. Objects are compared
    // by address, so a part on a child object is refused too.
    if (!part || &part->object() != &object()) {
        throw std::invalid_argument("the instance is missing, or is not on the same object");
    }
}

void MBCharacterController2D::describe(engine::TypeBuilder<MBCharacterController2D>& type) {
    type.field("_tr", &MBCharacterController2D::tr_)
        .field("_anim", &MBCharacterController2D::anim_)
        .field("bodyCollider", &MBCharacterController2D::bodyCollider)
        .field("walkAnimIndex", &MBCharacterController2D::walkAnimIndex)
        .field("jumpAnimIndex", &MBCharacterController2D::jumpAnimIndex)
        .field("climbAnimIndex", &MBCharacterController2D::climbAnimIndex)
        .field("idleAnimIndex", &MBCharacterController2D::idleAnimIndex)
        .field("feetPos", &MBCharacterController2D::feetPos)
        .field("feetRadius", &MBCharacterController2D::feetRadius)
        .field("walkableLayerMask", &MBCharacterController2D::walkableLayerMask);
}
ENGINE_REGISTER(MBCharacterController2D);

}  // namespace quillon
