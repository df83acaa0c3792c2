#pragma once

#include "enemies/projectiles/basic_bullet.hpp"

namespace quillon {

/// A bullet that outlasts its hits, and blows the bodies round it away when its life ends.
class KXBomb : public KXBasicBullet {
public:
    Ref<NVFullEffectCash> effectCash;  ///< With `effectIndex`, the explosion.
    int effectIndex = 0;
    Ref<engine::CircleCollider> effectArea;  ///< A trigger; on for the last moment only.
    float explosionImpulse = 18.0f;

    void handleHit(const HitArgs& /*hit*/) override {}

    static void describe(engine::TypeBuilder<KXBomb>& type);

private:
    void whenCreated() override;
    void eachPhysicsStep() override;
    void whenTriggerEntered(engine::Collider& other) override;
    void explode();

    std::vector<Ref<engine::Body>> bannedBodies_;
};

}  // namespace quillon
