/*
 * Throws pooled bullets for two effect parts: one spreads them evenly between two angles, the
 * other draws count, angle and speed at random. Both end in throwBullet, which turns an angle into
 * a direction, a start point and a velocity. The fan waits for a frame update after Play enables
 * it, while the random part throws from inside its visibility query.
 */
#include "level_objects/effects/parts/bullet_parts.hpp"

#include "enemies/projectiles/basic_bullet.hpp"

namespace quillon {

void BulletThrowingPart::describe(engine::TypeBuilder<BulletThrowingPart>& type) {
    type.field("minAngle", &BulletThrowingPart::minAngle)
        .field("maxAngle", &BulletThrowingPart::maxAngle)
        .field("bulletStartOffset", &BulletThrowingPart::bulletStartOffset)
        .field("bulletRes", &BulletThrowingPart::bulletRes);
}

void BulletThrowingPart::throwBullet(float angle, float speed) const {
    const Vec2 direction = engine::rotated({1.0f, 0.0f}, angle);
    const Ref<engine::Transform> parent = transform().parent();
    // The start point is in the parent's space, as localPosition() is, hence the transformPoint
    // below. Without a parent, local and world positions coincide.
    const Vec3 start = transform().localPosition() + engine::toVec3(direction * bulletStartOffset);
    KXBasicBullet::takeFromPool(*bulletRes, parent, parent ? parent->transformPoint(start) : start)
        ->setVelocity(direction * speed);
}

void NVFESpreadBullets::describe(engine::TypeBuilder<NVFESpreadBullets>& type) {
    type.base<BulletThrowingPart>()
        .field("velocity", &NVFESpreadBullets::velocity)
        .field("count", &NVFESpreadBullets::count);
}
ENGINE_REGISTER(NVFESpreadBullets);

void NVFESpreadBullets::eachFrame() {
    // Disabling first makes this a single volley per Play, and since isVisible() returns
    // enabled(), it also ends the part.
    setEnabled(false);
    // Both end angles are included: 60 to 120 with a count of 3 gives a step of 30 and throws at
    // 60, 90 and 120. A single bullet goes to minAngle, without a division by zero.
    const float step = count > 1 ? (maxAngle - minAngle) / static_cast<float>(count - 1) : 0.0f;
    for (int i = 0; i < count; ++i) {
        throwBullet(minAngle + step * static_cast<float>(i), velocity);
    }
}

void NVFERandomSpreadBullet::describe(engine::TypeBuilder<NVFERandomSpreadBullet>& type) {
    type.base<BulletThrowingPart>()
        .field("minCount", &NVFERandomSpreadBullet::minCount)
        .field("maxCount", &NVFERandomSpreadBullet::maxCount)
        .field("minVelocity", &NVFERandomSpreadBullet::minVelocity)
        .field("maxVelocity", &NVFERandomSpreadBullet::maxVelocity);
}
ENGINE_REGISTER(NVFERandomSpreadBullet);

// The query has a side effect: each call throws a new volley.
bool NVFERandomSpreadBullet::isVisible() {
    // The count is drawn once, before the first throw; zero or less throws nothing.
    for (int left = engine::random::range(minCount, maxCount + 1); left > 0; --left) {
        const float angle = engine::random::range(minAngle, maxAngle);
        throwBullet(angle, engine::random::range(minVelocity, maxVelocity));
    }
    return false;
}

}  // namespace quillon
