/*
 * Starts a slide when the ground under the feet is a rope on the river layer, and ends it when
 * that is no longer so. checkCondition() decides both, and starting is tried from doAction() and
 * on each physics step. setSliding() keeps the collider switch and the notification together for
 * start and end.
 */
#include "characters/actions/river_slider.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "physics/movers/base_mover.hpp"
#include "physics/ropes/rope.hpp"

namespace quillon {

bool NVWCRiverSlider::checkCondition() const {
    const engine::Collider* ground = feet().GroundCollider;
    // riverLayer is compared as a single layer index, not as a mask.
    return ground && ground->layer() == riverLayer && NVRope::tryGetRope(ground->transform());
}

void NVWCRiverSlider::eachPhysicsStep() {
    if (checkCondition()) {
        forceIfAllowed();
    }
}

void NVWCRiverSlider::doActionForced() {
    animController().setCurrentGroup(animGroup);
    setSliding(true);
}

bool NVWCRiverSlider::update() {
    if (!checkCondition()) {
        // cancel() is what turns groundCol back on, so returning without it would leave the
        // collider disabled.
        cancel();
        return false;
    }
    character->look(rb().velocity().x);
    return true;
}

void NVWCRiverSlider::setSliding(bool sliding) {
    if (groundCol) {
        groundCol->setEnabled(!sliding);
    }
    onActivate(sliding);
}

void NVWCRiverSlider::describe(engine::TypeBuilder<NVWCRiverSlider>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("riverLayer", &NVWCRiverSlider::riverLayer)
        .field("animGroup", &NVWCRiverSlider::animGroup)
        .field("jumpAnimIndex", &NVWCRiverSlider::jumpAnimIndex)
        .field("groundCol", &NVWCRiverSlider::groundCol);
}
ENGINE_REGISTER(NVWCRiverSlider);

}  // namespace quillon
