/*
 * Lets an airborne character cling to the wall that it faces. Each physics step tests canHold()
 * and takes over if this action outranks the active one. update() repeats the test and then
 * applies its forces, or gives up through cancel(). cancel() pushes the character back and sets
 * disableTill_, which eachPhysicsStep() respects before it holds again.
 */
#include "characters/actions/wall_hold.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/actions/walk_action.hpp"
#include "characters/player/player_rules.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/all.hpp"
#include "physics/body_extension.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

namespace {

constexpr float probeHeightShare = 0.27f;
constexpr float restAfterRelease = 0.15f;

bool isSolid(Vec2 point) {
    const Ref<engine::Collider> found =
        engine::physics::overlapPoint(point, KXCharacter::WalkableLayerMask);
    // A trigger can overlap the point without being something to hold on to.
    return found && !found->isTrigger();
}

}  // namespace

bool KXWCWallHoldAction::hasTarget(bool left) const {
    return walkAction && walkAction->pointsTo(left);
}

bool KXWCWallHoldAction::hasWall(bool lookingLeft) const {
    const Vec2 beside =
        Vec2(character->center()) + Vec2(lookingLeft ? -checkWallOffset : checkWallOffset, 0.0f);
    const Vec2 spread(0.0f, probeHeightShare * character->height);
    // Both probes must hit, so an edge beside only part of the body is not enough. At height 2
    // they sit 0.54 above and below the centre.
    return isSolid(beside + spread) && isSolid(beside - spread);
}

bool KXWCWallHoldAction::canHold() const {
    const bool right = character->facingRight();
    // The two flags name opposite sides. Facing right, hasTarget(true) asks for a command to the
    // left, away from the wall, and hasWall(false) probes the right. Without any command the hold
    // goes on.
    return !feet().onGround() && !hasTarget(right) && hasWall(!right);
}

Vec2 KXWCWallHoldAction::towardWall() const {
    return {character->facingRight() ? 1.0f : -1.0f, 0.0f};
}

void KXWCWallHoldAction::eachPhysicsStep() {
    if (outranksActiveAction() && engine::time::now() >= disableTill_ && canHold()) {
        character->forcedSetCurrentAction(*this);
    }
}

void KXWCWallHoldAction::doActionForced() {
    animController().setCurrentGroup(holdAnimGroup);
}

bool KXWCWallHoldAction::update() {
    if (!canHold()) {
        cancel();
        return false;
    }
    PhysicsExtension::addParachuteImpulse(rb(), minWallSlideVelocity, maxAntiGravityForce);
    rb().addForce(towardWall() * wallHoldForce);
    return true;
}

void KXWCWallHoldAction::cancel() {
    // Without this rest, the next physics step could grab the same wall before the impulse has
    // moved the character away.
    disableTill_ = engine::time::now() + restAfterRelease;
    rb().addImpulse(towardWall() * -cancelPushImpulse);
}

void KXWCWallHoldAction::describe(engine::TypeBuilder<KXWCWallHoldAction>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("maxAntiGravityForce", &KXWCWallHoldAction::maxAntiGravityForce)
        .field("wallHoldForce", &KXWCWallHoldAction::wallHoldForce)
        .field("checkWallOffset", &KXWCWallHoldAction::checkWallOffset)
        .field("minWallSlideVelocity", &KXWCWallHoldAction::minWallSlideVelocity)
        .field("cancelPushImpulse", &KXWCWallHoldAction::cancelPushImpulse)
        .field("holdAnimGroup", &KXWCWallHoldAction::holdAnimGroup)
        .field("walkAction", &KXWCWallHoldAction::walkAction);
}
ENGINE_REGISTER(KXWCWallHoldAction);

}  // namespace quillon
