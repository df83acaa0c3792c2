#pragma once

#include "enemies/projectiles/basic_bullet.hpp"

namespace quillon {

/// A bullet that sticks into what it hits, rides on that for a while, and fades.
class KXArrow : public KXBasicBullet {
public:
    float stayOnGroundTime = 0.0f;
    AuthoredEvent<float> opacityEvent;
    Ref<engine::Transform> parent;  ///< What it is stuck in.

    void handleHit(const HitArgs& hit) override;

    static void describe(engine::TypeBuilder<KXArrow>& type);

private:
    void eachFrame() override;
    void expire() override;
    void hitSolid(engine::Collider& solid) override;
    void handedBack() override;
    void stickInto(engine::Transform* host);
    Vec3 mirroredWithParent(Vec3 direction) const;

    Vec3 relativePos_;
    Vec3 relativeUp_;
};

}  // namespace quillon
