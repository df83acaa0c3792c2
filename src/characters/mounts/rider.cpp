/*
 * Seats a character on a mount that his trigger touches, and turns walk commands into inputs for
 * it. The mount gets handleCancel() as its way back to the rider; takeSeat() then parents the
 * character to the mount and stops simulating his body. `mount` is the shared state: it is set
 * while he sits, and setInput(), update() and cancel() all go by it. cancel() clears it first and
 * then gives him back his place, parent and physics.
 */
#include "characters/mounts/rider.hpp"

#include "characters/renew_contacts.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"

namespace quillon {
namespace {

std::vector<Ref<engine::Collider>> solidCollidersOf(const engine::Body& body) {
    auto colliders = body.componentsInChildren<engine::Collider>(true);
    // Triggers stay out of the list, so a rider's trigger can still meet a mount that his solid
    // colliders ignore. Colliders of child objects that belong to another body are dropped too.
    std::erase_if(colliders, [&](const Ref<engine::Collider>& collider) {
        return collider->isTrigger() || collider->body() != &body;
    });
    return colliders;
}

/// A mount's body is frictionless, and no ground to his feet: were he to stand on it, he would
/// hang there in the air. From his first dismount on, the two pass through each other.
void passThroughEachOther(const engine::Body& rider, const engine::Body& mount) {
    const auto mountColliders = solidCollidersOf(mount);
    for (const Ref<engine::Collider>& own : solidCollidersOf(rider)) {
        for (const Ref<engine::Collider>& other : mountColliders) {
            engine::physics::ignoreCollision(*own, *other);
        }
    }
}

}  // namespace

bool NVWCRider::setInput(const WalkArgs& command) {
    if (!activeAction() || !mount) {
        return false;
    }
    switch (command.type) {
        case walkType::direction:
            mount->setAnalogInput(INVMountable::walkInput, command.pos.x);
            mount->setAnalogInput(INVMountable::verticalInput, command.pos.y);
            return true;
        case walkType::downgesture:
        case walkType::downJump:
            return mount->setBoolInput(INVMountable::downInput);
        case walkType::attack:
            return mount->setBoolInput(INVMountable::attackInput);
        case walkType::jump:
            return mount->setBoolInput(INVMountable::jumpInput);
        default:
            return false;
    }
}

void NVWCRider::whenTriggerEntered(engine::Collider& other) {
    if (other.layer() != mountLayer || !character->canBeInterruptedByPriority(priority())) {
        return;
    }
    const Ref<INVMountable> mountable = other.component<INVMountable>();
    // The mount may refuse; the character's action and place are then left as they were.
    if (mountable && mountable->mount(*this, bind(&NVWCRider::handleCancel))) {
        character->forcedSetCurrentAction(*this);
        takeSeat(*mountable);
    }
}

void NVWCRider::takeSeat(INVMountable& mountable) {
    mount = mountable;
    renewContacts(mountable.tr().object());
    engine::Transform& tr = character->tr();
    tr.setParent(&mountable.tr());
    // Set after the parent, because the seat is given in the mount's space.
    tr.setLocalPosition(mountable.relativeRiderPos());
    tr.setLocalRotation({});
    controller().look(true);
    rb().setSimulated(false);
}

void NVWCRider::cancel() {
    if (!mount) {
        return;
    }
    // `mount` is emptied before dismount() is called, so a cancel() that comes back from there
    // returns at the check above.
    INVMountable& left = *std::exchange(mount, nullptr);
    left.dismount();
    renewContacts(left.tr().object());
    // The offset is applied while he is still the mount's child. After the change of parent it
    // would be read in the space of the mount's parent.
    character->tr().setLocalPosition(left.relativeRiderDismountPos());
    character->tr().setParent(left.tr().parent());
    // Comes before simulation resumes, so the overlapping bodies don't push each other apart.
    passThroughEachOther(rb(), left.rb());
    rb().setSimulated(true);
    renewContacts(character->object());
}

void NVWCRider::handleCancel(INVMountableCancelParams request) {
    // Only Cancelled sees the damage and the dismount flag. Unless it answers true, a demand
    // interrupts the action, even one whose `dismount` is false.
    if (!Cancelled(request)) {
        character->interrupCurrentAction();
    }
}

void NVWCRider::describe(engine::TypeBuilder<NVWCRider>& type) {
    type.base<KXBaseCharacter2Action>().field("mountLayer", &NVWCRider::mountLayer);
}
ENGINE_REGISTER(NVWCRider);

}  // namespace quillon
