#pragma once

#include "logic/damage/sided.hpp"

namespace quillon {

class NVWalkingGameCharacter;

/// A damage side with an authored damage.
class KXWeapon : public KXSided {
public:
    float damage() const override { return damage_; }
    void setDamage(float value) override { damage_ = value; }

    static void describe(engine::TypeBuilder<KXWeapon>& type);

private:
    float damage_ = 1.0f;
};

/// A weapon whose owner plays an animation when it hits.
class KXCharacterWeaponAnim : public KXWeapon {
public:
    Ref<NVWalkingGameCharacter> character;
    int maxPriorityForAnim = 0;
    int animGroupId = 0;

    void handleHit(const HitArgs& args) override;

    static void describe(engine::TypeBuilder<KXCharacterWeaponAnim>& type);
};

/// A part of a body that hurts, and that changes sides while its owner is busy.
class KXCaracterDamageArea : public KXSided {
public:
    int sideIfCantInterrupt = 0;
    int priorityLimit = 45;
    Ref<NVWalkingGameCharacter> character;

    int Side() const override;

    static void describe(engine::TypeBuilder<KXCaracterDamageArea>& type);
};

/// The same, reporting each hit with the side that was hit.
class KXCaracterDamageAreaWCB : public KXCaracterDamageArea {
public:
    AuthoredEvent<const HitArgs&, int> onHitSomething;

    float damage() const override { return damage_; }
    void setDamage(float value) override { damage_ = value; }
    void handleHit(const HitArgs& args) override;

    static void describe(engine::TypeBuilder<KXCaracterDamageAreaWCB>& type);

private:
    float damage_ = 1.0f;
};

}  // namespace quillon
