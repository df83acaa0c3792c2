/*
 * Turns a solid bump into a forced hit on one chosen receiver, with this object as the weapon.
 */
#include "characters/damage/collision_damage.hpp"

#include "engine/physics/collider.hpp"
#include "engine/physics/collision.hpp"

namespace quillon {

void NVWCDamageOnCollision::whenCollisionEntered(const engine::Collision& collision) {
    // With thisCollider unset, every reported collision counts.
    if (!thisCollider || collision.own == thisCollider) {
        // The receiver learns of no collider, only of the weapon and its damage.
        damagable->handleDamageForced(nullptr, this, damage());
    }
}

void NVWCDamageOnCollision::describe(engine::TypeBuilder<NVWCDamageOnCollision>& type) {
    type.base<KXWeapon>()
        .field("thisCollider", &NVWCDamageOnCollision::thisCollider)
        .field("damagable", &NVWCDamageOnCollision::damagable)
        .field("forced", &NVWCDamageOnCollision::forced);
}
ENGINE_REGISTER(NVWCDamageOnCollision);

}  // namespace quillon
