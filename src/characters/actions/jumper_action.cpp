/*
 * Launches a character on request and counts the extra jumps that it may make in the air. A
 * request has to pass the jump test and then the priority test; becoming active does the jump, and
 * the next update ends the action. The second class replaces only the notion of ground, through
 * the two virtual methods that the jump logic asks.
 */
#include "characters/actions/jumper_action.hpp"

#include <algorithm>

#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

bool NVJumperAction::onGround() const {
    // With the default of 0.15, feet that land at 1.00 s count as standing from 1.15 s.
    return feet().onGround() && engine::time::now() - feet().lastAirTime() >= minGroundTime;
}

float NVJumperAction::lastGroundTime() const {
    return feet().lastGroundTime();
}

bool NVJumperAction::canJump() const {
    return onGround() || lastJumpTime_ < lastGroundTime() || leftAirJumpCount_ > 0;
}

bool NVJumperAction::handleAction() {
    return canJump() && RequestedAction::handleAction();
}

bool NVJumperAction::jump() {
    const bool standing = onGround();
    if (standing || lastJumpTime_ < lastGroundTime()) {
        // Touching ground since the last jump refills the count. With a limit of 1, a standing
        // jump leaves 1, the next in the air leaves 0, and a third is refused.
        leftAirJumpCount_ = maxAirJumpLimit;
    }
    if (!standing) {
        if (leftAirJumpCount_ <= 0) {
            return false;
        }
        // Stepping off a ledge and then jumping uses up an air jump too, as the character is not
        // standing.
        --leftAirJumpCount_;
    }
    takeOff();
    return true;
}

void NVJumperAction::jumpIfCanInterrupt() {
    if (character->interruptByPriority(priority())) {
        takeOff();
    }
}

void NVJumperAction::takeOff() {
    lastJumpTime_ = engine::time::now();
    // Makes the vertical speed exactly the jump velocity, whatever it was: falling at 5 with a
    // jump of 20, the impulse is the mass times 25.
    rb().addImpulse({0.0f, rb().mass() * (jumpVelocity - rb().velocity().y)});
    feet().forceOnAir(takeOffTime);
}

void NVJumperAction::describe(engine::TypeBuilder<NVJumperAction>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("maxAirJumpLimit", &NVJumperAction::maxAirJumpLimit)
        .field("jumpVelocity", &NVJumperAction::jumpVelocity)
        .field("minGroundTime", &NVJumperAction::minGroundTime)
        .method("jump", &NVJumperAction::jump)
        .method("jumpIfCanInterrupt", &NVJumperAction::jumpIfCanInterrupt);
}
ENGINE_REGISTER(NVJumperAction);

bool NVJumperActionPlus::onGround() const {
    // One step of leeway, since the time is stamped only once per physics step and may be asked
    // for before the next stamp.
    return engine::time::now() <= lastGroundTime_ + engine::time::stepLength;
}

void NVJumperActionPlus::eachPhysicsStep() {
    const auto isActive = [](const Ref<NVWalkingCharacterAction>& action) {
        return action && action->activeAction();
    };
    if (feet().onGround() || std::ranges::any_of(canJumpIfActive, isActive)) {
        lastGroundTime_ = engine::time::now();
    }
}

void NVJumperActionPlus::describe(engine::TypeBuilder<NVJumperActionPlus>& type) {
    type.base<NVJumperAction>().field("canJumpIfActive", &NVJumperActionPlus::canJumpIfActive);
}
ENGINE_REGISTER(NVJumperActionPlus);

}  // namespace quillon
