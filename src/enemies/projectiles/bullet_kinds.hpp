#pragma once

#include "enemies/projectiles/basic_bullet.hpp"
#include "terrain/background/item_interfaces.hpp"

namespace quillon {

class NVSprite;

/// A bullet that shows one frame of a sheet, in a colour.
class KXBullet : public KXBasicBullet, public SBItemInterface {
public:
    Ref<NVSprite> sprite;
    std::string spriteName;

    Color getColor() const override;
    void setColor(Color color) override;
    Ref<engine::Transform> Tr() const override { return transform(); }

    static void describe(engine::TypeBuilder<KXBullet>& type);

private:
    void whenCreated() override;
};

/// A bullet that keeps the horizontal speed it was thrown with. Stopped dead, it goes left.
class KXBulletWithConstantXVelocity : public KXBasicBullet {
public:
    float xVel = 0.0f;
    float acceleration = -1.0f;  ///< With 0 or less it is back at speed at once.

    void setVelocity(Vec2 velocity) override;

    static void describe(engine::TypeBuilder<KXBulletWithConstantXVelocity>& type);

private:
    void eachPhysicsStep() override;
};

/// The same, hopping at every collision.
class KXJumpingBulletContantX : public KXBulletWithConstantXVelocity {
public:
    float jumpVelocity = 10.0f;
    AuthoredEvent<> onJump;

    static void describe(engine::TypeBuilder<KXJumpingBulletContantX>& type);

private:
    void whenCollisionEntered(const engine::Collision& collision) override;
};

}  // namespace quillon
