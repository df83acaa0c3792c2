/*
 * Lets a rider take over a walking character: mount links the two and starts the climb, and
 * dismount undoes the links. While the component is enabled, the stored input drives the
 * character, through the walk action or controller each frame or as a force in the physics step.
 * Death, hits and contacts do not remove the rider here; they pass an amount of damage to the
 * handler that mount was given. A derived mount bends the input through curves before it is
 * stored.
 */
#include "characters/mounts/mount.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "animation/cutout/animation.hpp"
#include "animation/cutout/animation_syncs.hpp"
#include "characters/actions/walk_action.hpp"
#include "characters/damage/damage_action.hpp"
#include "characters/mounts/rider.hpp"
#include "characters/walk_force.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/all.hpp"
#include "logic/damage/sided.hpp"
#include "physics/movers/feet.hpp"

namespace quillon {

namespace {

constexpr float remountDelay = 0.3f;
constexpr float deathDamage = 10000.0f;
constexpr float killDamage = 100000.0f;

}  // namespace

void NVWCMount::whenCreated() {
    // Being enabled means being ridden, so a new mount has to start disabled.
    setEnabled(false);
}

void NVWCMount::setFlag(int flag, bool set) {
    // Setting 2 on flags of 1 gives 3, and clearing 1 then leaves 2.
    moveFlags = static_cast<MoveFlags>(set ? moveFlags | flag : moveFlags & ~flag);
}

engine::Body& NVWCMount::rb() const {
    return controller().rb();
}

engine::Transform& NVWCMount::tr() const {
    return controller().Tr();
}

engine::SceneObject& NVWCMount::hurtBox() const {
    return damagable ? damagable->object() : object();
}

bool NVWCMount::mount(NVWCRider& newRider, CancelHandler handler) {
    // handleAction comes last, so the climb is not begun when another check refuses the rider. The
    // start value of minus infinity lets the first rider on without a delay.
    if (enabled() || engine::time::now() - mountTime_ < remountDelay || !handleAction()) {
        return false;
    }
    character->fireEvent(NVWalkingGameCharacter::Event::TargetDetected);

    rider = newRider;
    if (hasFlag(SynchHealth)) {
        character->health.setMax(rider->character->health.max());
        character->health.setCurrent(rider->character->health.current());
        // Added after the rider's values are copied in, so that copying does not send them back to
        // him.
        character->health.onChange.add(bind(&NVWCMount::copyHealthToRider));
    }
    if (animSync) {
        animSync->targetAnim = rider->cutoutController().anim().as<TBAnimation>();
        animSync->setSyncEnabled(true);
    }
    setEnabled(true);
    onCancel_ = std::move(handler);
    // Remembered before it is overwritten, as dismount puts it back.
    oldLayer_ = hurtBox().layer();
    hurtBox().setLayer(rider->character->layer());

    mountTime_ = engine::time::now();
    if (mountAnimGroup >= 0) {
        animController().setCurrentGroup(mountAnimGroup);
        // Moves the time to just before the climbing clip ends. With a clip of 0.5 seconds and
        // steps of 0.02, the climb is over after 0.47. Without a clip the time stays at now, and
        // update ends the action when it next runs.
        mountTime_ += animController().getCurrentAnimsPlayTime() - 1.5f * engine::time::stepLength;
    }
    return true;
}

void NVWCMount::dismount() {
    // Does not ask for SynchHealth, since setFlag may have changed it during the ride.
    character->health.onChange.remove(bind(&NVWCMount::copyHealthToRider));
    if (animSync) {
        if (animSync->targetAnim && animSync->targetAnim->isVisible()) {
            animSync->targetAnim->setEnabled(true);
        }
        animSync->targetAnim = nullptr;
        animSync->setSyncEnabled(false);
    }
    setEnabled(false);
    if (walkAction) {
        walkAction->stopWalk();
    }
    onCancel_ = nullptr;
    // Starts the remount delay, so a rider who is still touching the mount does not get straight
    // back on.
    mountTime_ = engine::time::now();
    hurtBox().setLayer(oldLayer_);
}

void NVWCMount::copyHealthToRider() {
    if (rider) {
        rider->character->health.setCurrent(character->health.current());
    }
}

// Returns true while the climb lasts, then switches to the idle group and ends the action. The
// ride itself goes on, as it hangs on the component being enabled.
bool NVWCMount::update() {
    if (engine::time::now() < mountTime_) {
        return true;
    }
    animController().setCurrentGroup(anim_groups::idle);
    return false;
}

void NVWCMount::eachFrame() {
    if (hasFlag(UseControllerWalk)) {
        if (walkAction) {
            walkAction->setWalkInput(input.x);
            walkAction->setVerticalInput(input.y);
        } else {
            // Without a walk action just the horizontal input is used.
            controller().walkWithDirection(character->walkSpeed, input.x);
        }
    }
    if (character->dead()) {
        onCancel_({deathDamage});
    }
}

void NVWCMount::eachPhysicsStep() {
    if (!hasFlag(UseControllerWalk)) {
        // Walking along a ground that slopes the way of the input pushes the body that way.
        NVWalkForceCalculations::AddForceToTarget(
            rb(), character->walkSpeed, {}, controller().walkForce, 1.0f, {-input.y, input.x});
    }
}

// An axis whose flag is not set is dropped and keeps its last value. The default flags let neither
// axis through.
void NVWCMount::setAnalogInput(int index, float value) {
    if (index == walkInput && hasFlag(UseInputX)) {
        input.x = value;
    } else if (index == verticalInput && hasFlag(UseInputY)) {
        input.y = value;
    }
}

bool NVWCMount::setBoolInput(int index) {
    // Going down through the ground comes first; if the feet refuse, the press can still reach a
    // handler.
    if (index == downInput && feet().goDown()) {
        return true;
    }
    // A negative index, one past the list or an empty slot gives false. std::ssize is signed, so
    // the comparison with an int holds for negative values too.
    return index >= 0 && index < std::ssize(actionHandlers) && actionHandlers[index] &&
           actionHandlers[index]->handleAction();
}

void NVWCMount::throwRider(engine::Collider* /*collider*/, KXSided* attacker) {
    onCancel_({IDamagable::damageOf(attacker)});
}

void NVWCMount::killRider(engine::Collider* /*collider*/, KXSided* /*attacker*/) {
    onCancel_({killDamage});
}

// Reacts to the start of a contact and not to its end, with a token damage of 1.
void NVWCMount::throwRiderOnContact(const engine::Collision& /*collision*/, bool enter) {
    if (enter) {
        onCancel_({1.0f});
    }
}

void NVWCMount::killRiderOnContact(const engine::Collision& collision, bool enter) {
    // Unlike throwRiderOnContact, this passes over triggers, so entering a mere zone does not
    // kill.
    if (enter && !collision.other->isTrigger()) {
        onCancel_({killDamage});
    }
}

Value NVWCMount::handleInput(int /*port*/, const Value& payload) {
    // Takes effect at the next mount; a negative number means no climbing clip.
    mountAnimGroup = payload.asInt();
    return {};
}

void NVWCMount::describe(engine::TypeBuilder<NVWCMount>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("relativeRiderPos", &NVWCMount::relativeRiderPos_)
        .field("relativeRiderDismountPos", &NVWCMount::relativeRiderDismountPos_)
        .field("moveFlags", &NVWCMount::moveFlags)
        .field("mountAnimGroup", &NVWCMount::mountAnimGroup)
        .field("animSync", &NVWCMount::animSync)
        .field("damagable", &NVWCMount::damagable)
        .field("walkAction", &NVWCMount::walkAction)
        .field("actionHandlers", &NVWCMount::actionHandlers)
        .method("throwRider", &NVWCMount::throwRider)
        .method("killRider", &NVWCMount::killRider)
        .method("throwRiderOnContact", &NVWCMount::throwRiderOnContact)
        .method("killRiderOnContact", &NVWCMount::killRiderOnContact);
}
ENGINE_REGISTER(NVWCMount);

void NVWCAlterableMount::ensureModifiers() {
    // The line from (-1, -1) to (1, 1) gives back its input, so 0.5 stays 0.5. Curves already
    // there are kept, and those beyond the second are cut off.
    analogInputModifiers.resize(2, engine::Curve::linear(-1.0f, -1.0f, 1.0f, 1.0f));
}

void NVWCAlterableMount::setAnalogInput(int index, float value) {
    // The index must be 0 or 1, as `at` throws for any other. The base then applies the flags to
    // the reshaped value.
    NVWCMount::setAnalogInput(index, analogInputModifiers.at(index).evaluate(value));
}

void NVWCAlterableMount::describe(engine::TypeBuilder<NVWCAlterableMount>& type) {
    type.base<NVWCMount>().field("analogInputModifiers", &NVWCAlterableMount::analogInputModifiers);
}
ENGINE_REGISTER(NVWCAlterableMount);

}  // namespace quillon
