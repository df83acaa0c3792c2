/*
 * Gives timed attacks their shared handling of speed, gravity, steering and hit windows. A derived
 * attack calls storeVelocity() at its start, the update helpers on each update, and
 * restoreVelocity() when it ends. gravityScale_ links these steps: a negative value tells them
 * that there is nothing to put back.
 */
#include "characters/attacks/walking_attack.hpp"

#include <algorithm>

#include "characters/actions/jump_action.hpp"
#include "characters/actions/walk_action.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

void NVWCBaseWalkingAttack::storeVelocity() {
    if (feet().onGround()) {
        gravityScale_ = -1.0f;
        return;
    }
    gravityScale_ = rb().gravityScale();
    rb().setGravityScale(gravityScale_ * attackGravityScaleMultiplayer);
    // Only falling speed is remembered; a rise is dropped. Coming in at (10, -5) stores that and
    // goes on at (3, -1), while (10, 4) stores (10, 0).
    incomingVelocity_ = {rb().velocity().x, std::min(rb().velocity().y, 0.0f)};
    rb().setVelocity(incomingVelocity_ *
                     Vec2(X_VELOCITY_MULTIPLAYER, ATTACK_VELOCITY_CHANGE_MULTIPLAYER));
}

void NVWCBaseWalkingAttack::restoreVelocity() {
    if (gravityScale_ < 0.0f) {
        return;
    }
    if (!feet().onGround()) {
        const Vec2 velocity = rb().velocity();
        const bool sameWay = engine::sign(velocity.x) == engine::sign(incomingVelocity_.x);
        // The old horizontal speed returns unless the direction changed meanwhile. Vertically, a
        // stored -5 and a present -2 give -5.4.
        rb().setVelocity({sameWay ? incomingVelocity_.x : velocity.x,
                          incomingVelocity_.y + ATTACK_VELOCITY_CHANGE_MULTIPLAYER * velocity.y});
    }
    rb().setGravityScale(gravityScale_);
}

void NVWCBaseWalkingAttack::updateGravityScale() {
    // Landing or rising ends the hang early. The stored scale is kept, so restoreVelocity() still
    // works later.
    if (gravityScale_ >= 0.0f && (feet().onGround() || rb().velocity().y > 0.0f)) {
        rb().setGravityScale(gravityScale_);
    }
}

void NVWCBaseWalkingAttack::updateWalk() {
    if (!walkAction || !walkAction->followsDirection()) {
        return;
    }
    // A negative product means a target behind the character's back, such as -1 while the scale is
    // positive.
    if (!canFlip && walkAction->targetx() * character->tr().localScale().x < 0.0f) {
        walkAction->setTargetx(0.0f);
    }
    if (walkAction->updateGroundWalk()) {
        return;
    }

    controller().stop();
    if (jumpAction && !feet().onGround()) {
        bool allow0Target = false;
        walkAction->walkOnAir(jumpAction->airWalkVelocity * X_VELOCITY_MULTIPLAYER,
                              jumpAction->airWalkForce * X_VELOCITY_MULTIPLAYER, allow0Target);
        if (canFlip) {
            character->look(rb().velocity().x);
        }
    }
}

bool NVWCBaseWalkingAttack::updateHit(const AttackData& hit, float before, float after) {
    if (!hit.attackCol->enabled()) {
        // Steps share their ends, so the half-open test hits just once: with a delay of 0.10, the
        // step 0.08 to 0.10 answers no and 0.10 to 0.12 answers yes. A delay of zero is due on the
        // first step.
        return before <= hit.attackDelay && hit.attackDelay < after;
    }
    if (after > hit.attackDelay + hit.attackTime) {
        hit.attackCol->setEnabled(false);
    }
    return false;
}

bool NVWCBaseWalkingAttack::update() {
    updateGravityScale();
    return false;
}

void NVWCBaseWalkingAttack::AttackData::describe(engine::TypeBuilder<AttackData>& type) {
    type.field("attackCol", &AttackData::attackCol)
        .field("attackDelay", &AttackData::attackDelay)
        .field("attackTime", &AttackData::attackTime);
}

void NVWCBaseWalkingAttack::describe(engine::TypeBuilder<NVWCBaseWalkingAttack>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("jumpAction", &NVWCBaseWalkingAttack::jumpAction)
        .field("walkAction", &NVWCBaseWalkingAttack::walkAction)
        .field("attackGravityScaleMultiplayer",
               &NVWCBaseWalkingAttack::attackGravityScaleMultiplayer)
        .field("canFlip", &NVWCBaseWalkingAttack::canFlip);
}

}  // namespace quillon
