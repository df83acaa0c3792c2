#pragma once

#include "foundation/core.hpp"

namespace quillon {

class KXSided;

/// Something that can be hurt. The collider and the weapon may be none.
class IDamagable {
public:
    virtual ~IDamagable() = default;

    /// Answers whether the hit was taken.
    virtual bool handleDamage(engine::Collider* weaponCol, KXSided* weapon) = 0;
    virtual void handleDamageForced(engine::Collider* weaponCol, KXSided* weapon, float damage) = 0;

    /// 1 for a hit without a weapon.
    static float damageOf(const KXSided* weapon);
};

/// A target without health, which only reports its hits.
class KXDamagableWithCallback : public engine::Component, public IDamagable {
public:
    using Event = AuthoredEvent<engine::Collider*, KXSided*>;

    Event onTakeDamage;
    int side = 0;

    bool handleDamage(engine::Collider* weaponCol, KXSided* weapon) override;
    void handleDamageForced(engine::Collider* weaponCol, KXSided* weapon, float damage) override;

    static void describe(engine::TypeBuilder<KXDamagableWithCallback>& type);

private:
    void whenTriggerEntered(engine::Collider& other) override;
};

}  // namespace quillon
