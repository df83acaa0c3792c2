/*
 * Picks the walk or idle group from the body's horizontal speed, with time_ as a shared countdown
 * that limits when either branch may switch. All of this happens in doAction(), which returns
 * false in every case.
 */
#include "characters/actions/motion_animation.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/controller.hpp"
#include "engine/physics/body.hpp"

namespace quillon {

namespace {

constexpr float clipEndMargin = 0.03f;

}  // namespace

bool NVWCPlayAnimForMotion::doAction() {
    time_ -= engine::time::delta();
    const float speed = rb().velocity().x;
    if (std::abs(speed) > minWalkSpeed) {
        if (time_ <= 0.0f) {
            animController().setCurrentGroup(walkAnimGroup);
            // With a stopDelay of 0.1, a halt 0.04 s later still shows walking for about 0.06 s,
            // which hides short pauses.
            time_ = stopDelay;
            controller().look(speed > 0.0f);
        }
    } else if (time_ < 0.0f) {
        animController().setCurrentGroup(idleAnimGroup);
        if (playStopAtLeastOnce) {
            // Read after the switch, so it measures the idle clips: 0.5 s of them keeps walking
            // away for 0.47 s.
            time_ = animController().getCurrentAnimsPlayTime() - clipEndMargin;
        }
    }
    return false;
}

void NVWCPlayAnimForMotion::describe(engine::TypeBuilder<NVWCPlayAnimForMotion>& type) {
    type.base<NVWalkingCharacterAction>()
        .field("idleAnimGroup", &NVWCPlayAnimForMotion::idleAnimGroup)
        .field("walkAnimGroup", &NVWCPlayAnimForMotion::walkAnimGroup)
        .field("minWalkSpeed", &NVWCPlayAnimForMotion::minWalkSpeed)
        .field("stopDelay", &NVWCPlayAnimForMotion::stopDelay)
        .field("playStopAtLeastOnce", &NVWCPlayAnimForMotion::playStopAtLeastOnce);
}
ENGINE_REGISTER(NVWCPlayAnimForMotion);

}  // namespace quillon
