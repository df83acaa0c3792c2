/*
 * Registers two plain movers and runs the ray of the first, which takes whatever it hits as
 * ground, whatever its slope.
 */
#include "physics/movers/simple_movers.hpp"

#include "engine/physics/all.hpp"

namespace quillon {

void NVFoot::eachPhysicsStep() {
    const engine::RayHit hit =
        engine::physics::raycast(worldFeetPosition(), -tr->up(), checkDistance, layerMask);
    onGround_ = static_cast<bool>(hit);
    // A miss leaves the collider and normal of the last hit in place, so check `onGround()` before
    // using them.
    if (hit) {
        GroundCollider = hit.collider;
        groundNormal = hit.normal;
    }
}

void NVFoot::describe(engine::TypeBuilder<NVFoot>& type) {
    type.base<NVBaseMover>()
        .field("checkDistance", &NVFoot::checkDistance)
        .field("layerMask", &NVFoot::layerMask)
        .field("maxFriction", &NVFoot::maxFriction);
}
ENGINE_REGISTER(NVFoot);
ENGINE_REGISTER(NVFloatingMover);

}  // namespace quillon
