/*
 * Drives the body at a fixed horizontal speed until the clip's time is up. endTime_ is both the
 * end of the running dash and the mark that a later ground contact must reach.
 */
#include "characters/attacks/dash.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/physics.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

bool NVWCDash::canCharge() const {
    // After a dash that ended at 2.0, a last ground time of 1.8 refuses the next one and 2.1
    // allows it.
    return endTime_ <= feet().lastGroundTime();
}

bool NVWCDash::handleAction() {
    return canCharge() && NVWCBaseAttack::handleAction();
}

void NVWCDash::doActionForced() {
    if (!canCharge()) {
        return;
    }
    animController().PlayOneTime(dashAnimGroup);
    endTime_ = engine::time::now() + animController().getCurrentAnimsPlayTime();
    currentVelocity_ = character->facingRight() ? velocity : -velocity;
}

bool NVWCDash::update() {
    if (endTime_ <= engine::time::now()) {
        return false;
    }
    const Vec2 comingFall = engine::physics::gravity() * engine::time::delta();
    // The impulse makes up the whole gap to the wanted velocity, and takes off beforehand the fall
    // that gravity adds in this step.
    rb().addImpulse((Vec2(currentVelocity_, 0.0f) - rb().velocity() - comingFall) * rb().mass());
    return true;
}

void NVWCDash::cancel() {
    endTime_ = engine::time::now() - 0.01f;
}

void NVWCDash::describe(engine::TypeBuilder<NVWCDash>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("velocity", &NVWCDash::velocity)
        .field("dashAnimGroup", &NVWCDash::dashAnimGroup);
}
ENGINE_REGISTER(NVWCDash);

}  // namespace quillon
