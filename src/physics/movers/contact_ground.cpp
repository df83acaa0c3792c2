/*
 * Sorts contacts into ground and other touches, and sums up the ground ones until `fixedUpdate`
 * closes the step. That call publishes the averages and the stored contacts, then empties the sums
 * for the next step. `OnGround` also looks at the step still being gathered, so a fresh landing
 * shows before the step is closed.
 */
#include "physics/movers/contact_ground.hpp"

#include "engine/physics/all.hpp"
#include "foundation/scene/extensions.hpp"

namespace quillon {

Ref<engine::Component> IsOnGroundCalculater::CollisionInfo::colliderComponent() const {
    return collider ? Ref<engine::Component>(collider) : Ref<engine::Component>(collider2D);
}

bool IsOnGroundCalculater::CollisionInfo::hasAttachedRigidbody() const {
    return collider ? collider->body() != nullptr : collider2D->body() != nullptr;
}

bool IsOnGroundCalculater::CollisionInfo::IsAttachedRigidbodyKinematic() const {
    // The body is asked for its kind after the check that there is one.
    return !hasAttachedRigidbody() ||
           (collider ? collider->body()->kinematic : collider2D->body()->isKinematic());
}

IsOnGroundCalculater::State IsOnGroundCalculater::OnGround() const {
    // A ban hides real contacts. Otherwise the bits add up: 3 from the last step and 7 from this
    // one give 7, `Grounded`.
    return banTime_ > 0.0f ? GroundBan : static_cast<State>(onGround_ | onGroundSwitch_);
}

void IsOnGroundCalculater::setStoreCollisions(bool store) {
    // Asking for the present setting again must not wipe the contacts already stored.
    if (store != storeCollisions()) {
        collisions_ = midCollisions_ = store ? CollisionList(std::in_place) : std::nullopt;
    }
}

void IsOnGroundCalculater::onCollisionStay2D(const engine::Collision& collision, Vec2 up) {
    for (const engine::ContactPoint& contact :
         OrvexExtensionMethods::getContactsEasyNonAlloc(collision)) {
        addContact({contact.other, nullptr, contact.point, contact.normal}, up);
    }
}

void IsOnGroundCalculater::onCollisionStay(const engine::Collision3D& collision, Vec3 up) {
    for (const engine::ContactPoint3D& contact : collision.contacts) {
        addContact({nullptr, contact.other, contact.point, contact.normal}, up);
    }
}

void IsOnGroundCalculater::fixedUpdate() {
    // May run below zero without harm, since `banGround` takes the larger of the old and new
    // times.
    banTime_ -= engine::time::stepLength;
    onGround_ = std::exchange(onGroundSwitch_, OnAir);
    // Without ground contacts the normal goes back to upright, while `touchPos_` keeps its last
    // value.
    normal_ = {0.0f, 1.0f};
    if (normalCount_ > 0) {
        normal_ = cumNormal_ / static_cast<float>(normalCount_);
        touchPos_ = cumTouchPos_ / static_cast<float>(normalCount_);
    }
    cumNormal_ = cumTouchPos_ = {};
    normalCount_ = 0;
    if (storeCollisions()) {
        // The finished list becomes readable, and the older one is emptied for reuse. Contents
        // read through `Collisions()` therefore change here.
        std::swap(collisions_, midCollisions_);
        midCollisions_->clear();
    }
}

void IsOnGroundCalculater::addContact(const CollisionInfo& contact, Vec2 up) {
    // The contact must be flat enough both against the world's vertical and against the body's own
    // `up`. For unit vectors, 0.7 allows about 45 degrees.
    if (contact.normal.y < OnGroundLimit || glm::dot(contact.normal, up) < OnGroundLimit) {
        onGroundSwitch_ |= BottomOnAir;
        return;
    }
    onGroundSwitch_ |= Grounded;
    // The average is not normalised: (0, 1) and (0.6, 0.8) give (0.3, 0.9), a little shorter than
    // 1.
    cumNormal_ += contact.normal;
    cumTouchPos_ += contact.point;
    ++normalCount_;
    if (midCollisions_) {
        midCollisions_->push_back(contact);
    }
}

}  // namespace quillon
