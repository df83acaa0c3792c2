#pragma once

#include "enemies/projectiles/basic_bullet.hpp"

namespace quillon {

/// A bullet that circles a body, closer and closer, and passes through solids.
class KXGuardianBullet : public KXBasicBullet {
public:
    float startRadius = 2.0f;
    float endRadius = 1.0f;
    float angularVelocity = 0.0f;  ///< Round the body, in degrees a second.

    float selfAngularVelocity() const;
    void setSelfAngularVelocity(float degreesPerSecond);
    void setTarget(engine::Body& body, float startDegree, Vec3 centerOffset, float lifeTime);

    static void describe(engine::TypeBuilder<KXGuardianBullet>& type);

private:
    void eachPhysicsStep() override;
    void hitSolid(engine::Collider& /*solid*/) override {}
    Vec2 orbitPosition() const;

    Ref<engine::Body> target_;
    Vec3 offset_;
    float totalLife_ = 0.0f;
    float currentRad_ = 0.0f;
};

/// Puts a ring of guardian bullets round a body when an authored event calls `doAction`.
class KXGuardianBulletThrower : public engine::Component {
public:
    Ref<KXGuardianBullet> res;
    Ref<engine::Body> rb;
    float bulletStartDegree = 0.0f;
    Vec3 offset;
    int stopAction = 0;
    int fireAction = 1;
    int bulletCount = 1;
    float bulletSelfAngularVelocity = 0.0f;

    /// Either number removes the present ring, and `fireAction` makes a new one.
    void doAction(int action);

    static void describe(engine::TypeBuilder<KXGuardianBulletThrower>& type);

private:
    void fire(float degree);

    std::vector<Ref<KXGuardianBullet>> lastBullets_;
};

}  // namespace quillon
