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
    return !hasAttachedRigidbody() ||
           (collider ? collider->body()->kinematic : collider2D->body()->isKinematic());
}

IsOnGroundCalculater::State IsOnGroundCalculater::OnGround() const {
    return banTime > 0.0f ? GroundBan : static_cast<State>(_onGround | _onGroundSwitch);
}

void IsOnGroundCalculater::setStoreCollisions(bool store) {
    if (store != storeCollisions()) {
        collisions = midCollisions = store ? CollisionList(std::in_place) : std::nullopt;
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
    banTime -= engine::time::stepLength;
    _onGround = std::exchange(_onGroundSwitch, OnAir);
    normal = {0.0f, 1.0f};
    if (normalCount > 0) {
        normal = cumNormal / static_cast<float>(normalCount);
        touchPos = cumTouchPos / static_cast<float>(normalCount);
    }
    cumNormal = cumTouchPos = {};
    normalCount = 0;
    if (storeCollisions()) {
        std::swap(collisions, midCollisions);
        midCollisions->clear();
    }
}

void IsOnGroundCalculater::addContact(const CollisionInfo& contact, Vec2 up) {
    if (contact.normal.y < OnGroundLimit || glm::dot(contact.normal, up) < OnGroundLimit) {
        _onGroundSwitch |= BottomOnAir;
        return;
    }
    _onGroundSwitch |= Grounded;
    cumNormal += contact.normal;
    cumTouchPos += contact.point;
    ++normalCount;
    if (midCollisions) {
        midCollisions->push_back(contact);
    }
}

}  // namespace quillon
