#pragma once

#include "characters/damage/damagable.hpp"
#include "characters/damage/weapons.hpp"

namespace quillon {

/// Hurts one particular receiver whenever something solid bumps into this object.
class NVWCDamageOnCollision : public KXWeapon {
public:
    Ref<engine::Collider> thisCollider;  ///< When set, only bumps into this one count.
    Ref<IDamagable> damagable;
    bool forced = true;  ///< Not read: every hit is forced.

    static void describe(engine::TypeBuilder<NVWCDamageOnCollision>& type);

private:
    void whenCollisionEntered(const engine::Collision& collision) override;
};

}  // namespace quillon
