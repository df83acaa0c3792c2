/*
 * Adds three variations to the basic bullet: one shows a chosen sprite frame and colour, one holds
 * its horizontal speed, and one builds on that to hop at collisions. The last two work together
 * over time: a hop changes only the vertical speed, and the next physics step repairs the
 * horizontal one.
 */
#include "enemies/projectiles/bullet_kinds.hpp"

#include "animation/sprites/sprite.hpp"
#include "engine/physics/all.hpp"

namespace quillon {

Color KXBullet::getColor() const {
    return sprite->RealColor();
}

void KXBullet::setColor(Color color) {
    sprite->setRealColor(color);
}

void KXBullet::whenCreated() {
    KXBasicBullet::whenCreated();
    // Without a name the sprite keeps the frame it already has.
    if (!spriteName.empty()) {
        sprite->setFrameName(spriteName);
    }
}

void KXBullet::describe(engine::TypeBuilder<KXBullet>& type) {
    type.base<KXBasicBullet>()
        .field("sprite", &KXBullet::sprite)
        .field("spriteName", &KXBullet::spriteName);
}
ENGINE_REGISTER(KXBullet);

void KXBulletWithConstantXVelocity::setVelocity(Vec2 velocity) {
    // The thrown speed becomes the one to hold, in place of an authored `xVel`.
    xVel = std::abs(velocity.x);
    KXBasicBullet::setVelocity(velocity);
}

void KXBulletWithConstantXVelocity::eachPhysicsStep() {
    const Vec2 present = velocity();
    float speed = std::abs(present.x);
    if (acceleration <= 0.0f) {
        speed = xVel;
    } else if (speed < xVel) {
        speed = std::min(xVel, speed + acceleration * engine::time::delta());
    }
    // Goes to the body directly, as this class's own `setVelocity` would take the present speed
    // for the one to hold. The sign comes from the present motion, so a bullet thrown back by a
    // wall keeps its new direction.
    rb->setVelocity({present.x > 0.0f ? speed : -speed, present.y});
    // Last, so that the base turns the picture by the corrected velocity.
    KXBasicBullet::eachPhysicsStep();
}

void KXBulletWithConstantXVelocity::describe(
    engine::TypeBuilder<KXBulletWithConstantXVelocity>& type) {
    type.base<KXBasicBullet>()
        .field("xVel", &KXBulletWithConstantXVelocity::xVel)
        .field("acceleration", &KXBulletWithConstantXVelocity::acceleration);
}
ENGINE_REGISTER(KXBulletWithConstantXVelocity);

void KXJumpingBulletContantX::whenCollisionEntered(const engine::Collision& /*collision*/) {
    rb->setVelocity({velocity().x, jumpVelocity});
    onJump();
}

void KXJumpingBulletContantX::describe(engine::TypeBuilder<KXJumpingBulletContantX>& type) {
    type.base<KXBulletWithConstantXVelocity>()
        .field("jumpVelocity", &KXJumpingBulletContantX::jumpVelocity)
        .field("onJump", &KXJumpingBulletContantX::onJump);
}
ENGINE_REGISTER(KXJumpingBulletContantX);

}  // namespace quillon
