/*
 * Ties a shadow's renderer to the ground test of a pair of feet, and lets a graph input enable or
 * disable the spawn component.
 */
#include "characters/feet_extras.hpp"

#include "engine/render/sprite_renderer.hpp"
#include "physics/movers/feet.hpp"

namespace quillon {

void NVShadow::eachFrame() {
    // Asked anew in each frame, so no landing or take-off event has to be tracked.
    shadow->setEnabled(feet->onGround());
}

void NVShadow::describe(engine::TypeBuilder<NVShadow>& type) {
    type.field("feet", &NVShadow::feet).field("shadow", &NVShadow::shadow);
}
ENGINE_REGISTER(NVShadow);

Value KXWCSpawnObjectFromFoot::handleInput(int port, const Value& /*payload*/) {
    constexpr int switchOffPort = 1;
    setEnabled(port != switchOffPort);
    return {};
}

void KXWCSpawnObjectFromFoot::describe(engine::TypeBuilder<KXWCSpawnObjectFromFoot>& type) {
    type.field("objectRes", &KXWCSpawnObjectFromFoot::objectRes)
        .field("tr", &KXWCSpawnObjectFromFoot::tr);
}
ENGINE_REGISTER(KXWCSpawnObjectFromFoot);

}  // namespace quillon
