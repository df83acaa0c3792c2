/*
 * Flies a character to a point by setting its velocity each step while its body is kinematic.
 * Starting a jump claims the character, works out the arc and stores it with its setup. The update
 * then goes by the time since the start: it waits out the delay, flies the arc, makes the body
 * dynamic again and waits out the end delay.
 */
#include "characters/actions/kinematic_jump.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/actions/flight.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/physics.hpp"

namespace quillon {

namespace {

constexpr int selectSetupPort = 1;
constexpr float refused = -1.0f;

}  // namespace

float NVKinematicJump::jumpWithSetup(Vec3 target) {
    // The input port stores any number as the selection, so the range is checked here, before the
    // character is claimed.
    const bool hasSetup = selectedJumpSetup >= 0 && selectedJumpSetup < std::ssize(setups);
    if (!hasSetup || !character->forcedSetCurrentActionByPriority(*this)) {
        return refused;
    }

    const JumpSetup& setup = setups[selectedJumpSetup];
    rb().setKinematic(true);
    rb().setVelocity({});
    // Measured from the character's bottom, so that its feet and not its middle reach the target.
    const Vec2 offset = target - character->bottom();
    const float gravity =
        engine::physics::gravity().y * rb().gravityScale() * setup.gravityScaleMultiplayer;
    const Flight flight = Flight::to(offset, character->walkSpeed, gravity);
    // Keeps a copy of the setup, so selecting another one during the flight does not alter this
    // jump.
    jumpDetails_ = {flight.time, flight.velocity, setup};

    const float total = flight.time + setup.delay + setup.endDelay;
    NVAnimationController& animation = animController();
    animation.PlayOneTime(setup.animationGroup);
    if (total > 0.0f) {
        // Stretches the clip over the whole jump, both delays included: a clip of 1 s for a jump
        // of 2 s plays at half its speed.
        animation.setCurrentAnimSpeed(animation.getCurrentAnimsPlayTime() / total *
                                      animation.currentAnimSpeed());
    }
    character->look(offset.x);
    return total;
}

bool NVKinematicJump::handleAction() {
    return character->target && jumpWithSetup(character->target->center()) > 0.0f;
}

bool NVKinematicJump::update() {
    const auto& [jumpTime, jumpVelocity, setup] = jumpDetails_;
    // With a delay of 0.3 and a flight of 0.8, this is -0.1 at 0.2 s, still waiting; 0.2 at 0.5 s,
    // in flight; and 0.9 at 1.2 s, past the landing.
    const float flown = timeInState() - setup.delay;
    if (flown <= 0.0f) {
        return true;
    }
    if (flown <= jumpTime) {
        // Gravity does not pull a kinematic body, so it is added here. It has to be scaled as it
        // was when the arc was solved, or the flight would miss the target. Starting from the
        // take-off velocity each time keeps rounding errors from adding up.
        rb().setVelocity(jumpVelocity +
                         engine::physics::gravity() *
                             (flown * rb().gravityScale() * setup.gravityScaleMultiplayer));
        return true;
    }

    // Comes before the end delay, so the body is back under normal physics while the action still
    // holds the character.
    rb().setKinematic(false);
    if (flown - jumpTime <= setup.endDelay) {
        return true;
    }
    if (setup.stopVelocity) {
        rb().setVelocity({});
    }
    return false;
}

Value NVKinematicJump::handleInput(int port, const Value& payload) {
    if (port == selectSetupPort) {
        selectedJumpSetup = payload.asInt();
        return {};
    }
    return jumpWithSetup(payload.asVector());
}

void NVKinematicJump::JumpSetup::describe(engine::TypeBuilder<JumpSetup>& type) {
    type.field("animationGroup", &JumpSetup::animationGroup)
        .field("delay", &JumpSetup::delay)
        .field("endDelay", &JumpSetup::endDelay)
        .field("gravityScaleMultiplayer", &JumpSetup::gravityScaleMultiplayer)
        .field("stopVelocity", &JumpSetup::stopVelocity);
}

void NVKinematicJump::describe(engine::TypeBuilder<NVKinematicJump>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("selectedJumpSetup", &NVKinematicJump::selectedJumpSetup)
        .field("setups", &NVKinematicJump::setups);
}
ENGINE_REGISTER(NVKinematicJump);

}  // namespace quillon
