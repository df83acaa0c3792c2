/*
 * Stops whoever carries the hero and then pins the x of that body for the given time. Walking has
 * to be halted as well as the body held, so that no old walk target is left to resume afterwards.
 */
#include "level_objects/tutorials/freeze_character.hpp"

#include "characters/actions/walk_action.hpp"
#include "characters/controller.hpp"
#include "characters/mounts/rider.hpp"
#include "characters/player/player.hpp"
#include "engine/physics/body.hpp"
#include "foundation/actions/adapters.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

namespace {

// A walker in the air only loses its target. One with no walk action is left alone.
void halt(NVWalkingGameCharacter& walker) {
    const auto walk = walker.component<NVBaseWalkAction>();
    if (!walk) {
        return;
    }
    if (walker.controller->feet->onGround()) {
        walk->stopWalk();
    } else {
        walk->cancelTarget();
    }
}

}  // namespace

void freezeCharacter(KXCharacter2& character, float seconds) {
    character.cancelClimb();

    Ref<engine::Body> body = character.rb();
    Ref<NVWalkingGameCharacter> walker = character.character();
    // For a rider, both the body and the walker become the mount's, and the mount may have no
    // walker.
    if (const Ref<INVMountable> mount = character.rider ? character.rider->mount : nullptr) {
        mount->setAnalogInput(INVMountable::walkInput, 0);
        mount->setAnalogInput(INVMountable::verticalInput, 0);
        body = mount->rb();
        walker = body->component<NVWalkingGameCharacter>();
    }
    if (walker) {
        halt(*walker);
    }

    // Only x is remembered. The height and vertical speed are read again at each step, which is
    // what lets the body fall.
    const Callback<> hold = body->bind([body, x = body->position().x] {
        body->setVelocity({0, body->velocity().y});
        body->setPosition({x, body->position().y});
    });
    hold();
    ActionEventAdapter::fireSimple(seconds, hold);
}

}  // namespace quillon
