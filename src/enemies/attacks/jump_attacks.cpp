/*
 * Drives two attacks that leap at a target. The first goes through phases: doActionForced() enters
 * the preparing one, update() steps the current one, jump() launches the body and fly() waits for
 * the ground. Its attack area is on from the launch to the touchdown, and cancel() turns it off if
 * the attack ends sooner. The second walks until its target is near enough, then leaves the rest
 * to a kinematic jump.
 */
#include "enemies/attacks/jump_attacks.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/actions/kinematic_jump.hpp"
#include "characters/controller.hpp"
#include "characters/walking_character.hpp"
#include "enemies/enemy_action.hpp"
#include "engine/physics/all.hpp"
#include "physics/movers/feet.hpp"

namespace quillon {

namespace {

// fly() takes ground under the feet as the landing, so jump() keeps them off it for this long
// after the launch.
constexpr float feetOffTime = 0.2f;
constexpr float landSpeedVariation = 0.2f;

}  // namespace

bool NVWCJumpAttack::doAction() {
    return startIf(enabled() && targetWithin(*character, detectRadius) && feet().onGround());
}

// Without a preparing clip timeLeft_ stays 0, so the first update() brings it below 0 and
// prepare() jumps there and then.
void NVWCJumpAttack::doActionForced() {
    phase_ = Phase::Preparing;
    timeLeft_ = 0.0f;
    if (prepareAnimGroup >= 0) {
        controller().stop();
        const Ref<engine::Body> ground = feet().GroundBody();
        // Matches the ground's velocity, so that it keeps its place on a moving platform while it
        // prepares. jump() adds its own speed to this one.
        rb().setVelocity(ground ? ground->velocity() : Vec2());
        timeLeft_ = playGroupOnce(animController(), prepareAnimGroup) - clipOverlap;
    }
}

bool NVWCJumpAttack::update() {
    timeLeft_ -= engine::time::delta();
    const bool goesOn =
        phase_ == Phase::Landing ? timeLeft_ > 0.0f : (isPreparing() ? prepare() : fly());
    if (!goesOn) {
        cancel();
    }
    return goesOn;
}

void NVWCJumpAttack::cancel() {
    attackArea->setEnabled(false);
}

bool NVWCJumpAttack::prepare() {
    // Losing the target or the ground before the launch ends the attack, through update() and
    // cancel().
    if (!character->Target() || !feet().onGround()) {
        return false;
    }
    if (timeLeft_ < 0.0f) {
        jump();
    }
    return true;
}

void NVWCJumpAttack::jump() {
    phase_ = Phase::Flying;
    attackArea->setEnabled(true);
    feet().forceOnAir(feetOffTime);
    animController().setCurrentGroup(jumpAnimGroup);

    const float gravity = engine::physics::gravity().y * rb().gravityScale();
    // The rise follows from jumpHeight = g * t * t / 2. With a gravity of -10 and a height of 45
    // it takes 3 seconds, and the launch speed is 30.
    const float riseTime = std::sqrt(-2.0f * jumpHeight / gravity);
    launchSpeed_ = -gravity * riseTime;

    // When the target has got behind it, it makes a short hop the way it faces.
    const float facing = facingSign(*character);
    const float ahead = character->targetRelativePos().x * facing;
    // A flight back to the same level lasts twice the rise: a target 12 ahead with a rise of 3
    // seconds needs a speed of 2.
    const float speed = ahead >= 0.0f ? std::min(ahead, detectRadius) / (2.0f * riseTime)
                                      : 0.25f * riseTime * detectRadius;
    rb().setVelocity({speed * facing + rb().velocity().x, launchSpeed_});
}

bool NVWCJumpAttack::fly() {
    NVAnimationController& animation = animController();
    if (!feet().onGround()) {
        if (animation.currentAnimId() >= 0) {
            // With a launch speed of 30, rising at 15 gives 0.25 and falling at 15 gives 0.75. The
            // clamp holds the clip at its end when it falls below where it started.
            animation.setCurrentAnimProgress(
                engine::clamp01((1.0f - rb().velocity().y / launchSpeed_) / 2.0f));
        }
        return true;
    }
    // With no landing clip the attack ends at the touchdown, and update() then turns the area off
    // through cancel().
    if (landAnimGroup < 0) {
        return false;
    }
    phase_ = Phase::Landing;
    attackArea->setEnabled(false);
    animation.setCurrentGroup(landAnimGroup);
    animation.setCurrentAnimSpeed(
        animation.currentAnimSpeed() *
        engine::random::range(1.0f - landSpeedVariation, 1.0f + landSpeedVariation));
    timeLeft_ = animation.getCurrentAnimsPlayTime();
    return true;
}

void NVWCJumpAttack::describe(engine::TypeBuilder<NVWCJumpAttack>& type) {
    type.base<NVWalkingCharacterAction>()
        .field("attackArea", &NVWCJumpAttack::attackArea)
        .field("detectRadius", &NVWCJumpAttack::detectRadius)
        .field("prepareAnimGroup", &NVWCJumpAttack::prepareAnimGroup)
        .field("landAnimGroup", &NVWCJumpAttack::landAnimGroup)
        .field("jumpAnimGroup", &NVWCJumpAttack::jumpAnimGroup)
        .field("jumpHeight", &NVWCJumpAttack::jumpHeight);
}
ENGINE_REGISTER(NVWCJumpAttack);

bool KXWCStaticSquishAttack::doAction() {
    return enabled() && character->Target();
}

bool KXWCStaticSquishAttack::update() {
    const Ref<NVWalkingGameCharacter> target = character->Target();
    if (!target) {
        return false;
    }
    const Vec2 toTarget = character->targetRelativePos();
    // The distance counts height too: at the default of 7, a target 6 across and 8 up is 10 away,
    // and is walked towards.
    if (glm::length(toTarget) > maxJumpDistance &&
        (!jumpIfTargetOnGround || target->controller->feet->onGround())) {
        controller().walkWithDirection(character->walkSpeed, engine::sign(toTarget.x));
        return true;
    }
    if (jumpsetIndex >= 0) {
        kinematicJump->selectedJumpSetup = jumpsetIndex;
    }
    // Still answers true after asking for the jump, so if update() runs again, it asks again.
    kinematicJump->handleAction();
    return true;
}

Value KXWCStaticSquishAttack::handleInput(int /*port*/, const Value& payload) {
    setEnabled(payload.asInt() != 0);
    return {};
}

void KXWCStaticSquishAttack::describe(engine::TypeBuilder<KXWCStaticSquishAttack>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("kinematicJump", &KXWCStaticSquishAttack::kinematicJump)
        .field("maxJumpDistance", &KXWCStaticSquishAttack::maxJumpDistance)
        .field("jumpsetIndex", &KXWCStaticSquishAttack::jumpsetIndex)
        .field("jumpIfTargetOnGround", &KXWCStaticSquishAttack::jumpIfTargetOnGround);
}
ENGINE_REGISTER(KXWCStaticSquishAttack);

}  // namespace quillon
