/*
 * Compares the foot's ground with that of the last update. A new collider sets the sound switch
 * from its ground type, and a change from air to ground posts the landing event. `onGround` is
 * written last, as it carries the answer to the next update.
 */
#include "animation/sound/ground_switch.hpp"

#include <cstring>

#include "engine/audio/audio.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "physics/movers/base_mover.hpp"
#include "terrain/polygon/ground.hpp"

namespace quillon {

void AKTM2GroundSwitch::describe(engine::TypeBuilder<AKTM2GroundSwitch>& type) {
    type.field("foot", &AKTM2GroundSwitch::foot)
        .field("switchName", &AKTM2GroundSwitch::switchName)
        .field("fireOnGroundEvent", &AKTM2GroundSwitch::fireOnGroundEvent)
        .field("onGroundEvent", &AKTM2GroundSwitch::onGroundEvent)
        .method("UpdateGround", &AKTM2GroundSwitch::UpdateGround);
}
ENGINE_REGISTER(AKTM2GroundSwitch);

// A body that is kinematic or not simulated counts as off the ground, whatever the mover reports.
bool AKTM2GroundSwitch::isGrounded() const {
    return foot->rb->simulated() && !foot->rb->isKinematic() && foot->onGround();
}

void AKTM2GroundSwitch::UpdateGround() {
    const bool grounded = isGrounded();
    // The switch is set before the landing event is posted, so that the event finds the new
    // ground. `lastCollider` is kept while in the air, so landing on the same collider sets no
    // switch.
    if (grounded && foot->GroundCollider && foot->GroundCollider != lastCollider) {
        stepOn(*foot->GroundCollider);
    }
    if (grounded && !onGround && fireOnGroundEvent) {
        engine::audio::postEvent(onGroundEvent, object());
    }
    onGround = grounded;
}

void AKTM2GroundSwitch::stepOn(engine::Collider& collider) {
    lastCollider = collider;
    const Ref<IGround> ground = collider.component<IGround>();
    lastGroundType = ground ? ground->groundType() : nullptr;
    if (!switchName.empty()) {
        // Ground of no known type still sets the switch, or the former ground's value would stay.
        engine::audio::setSwitch(switchName, lastGroundType ? lastGroundType->type : UNKNOWN,
                                 object());
    }
}

void AKTM2GroundSwitch::_testPrint(std::string_view message) const {
    if (strcasestr(foot->name().c_str(), "The Holdrin")) {
        engine::log::info("{} {}", message, engine::time::now());
    }
}

}  // namespace quillon
