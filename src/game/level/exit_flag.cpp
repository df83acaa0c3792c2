/*
 * Places the flag at the map's exit point and waits for the hero's body to enter its trigger,
 * which switches the animation and then calls `characterArrived`, once per `init`.
 */
#include "game/level/exit_flag.hpp"

#include "animation/controllers/cutout_controller.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "foundation/layers.hpp"
#include "game/level/map.hpp"
#include "physics/contact_notifiers.hpp"

namespace quillon {
namespace {

constexpr int reachedGroup = 1;

}  // namespace

void KXMapExit::describe(engine::TypeBuilder<KXMapExit>& type) {
    type.base<KXMapModifier>()
        .field("animController", &KXMapExit::animController)
        .field("trigger", &KXMapExit::trigger);
}
ENGINE_REGISTER(KXMapExit);

void KXMapExit::init(KXMap& map) {
    trigged_ = false;
    // The exit point is in this parent's coordinates, so the parent has to be set before the local
    // position.
    transform().setParent(&map.exitPointParentTransform(), engine::Transform::Keep::Local);
    transform().setLocalPosition(engine::toVec3(map.exitPoint));
    trigger->TriggerEnterAction = bind(&KXMapExit::touched);
}

void KXMapExit::touched(engine::Collider& other) {
    const Ref<engine::Body> body = other.body();
    if (trigged_ || !body || body->layer() != layers::hero) {
        return;
    }
    // Set before the callback, so that another touch during it is ignored.
    trigged_ = true;
    animController->setCurrentGroup(reachedGroup);
    characterArrived(other);
}

}  // namespace quillon
