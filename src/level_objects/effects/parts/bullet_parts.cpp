#include "level_objects/effects/parts/bullet_parts.hpp"

#include "enemies/projectiles/basic_bullet.hpp"
#include "game/resources/resources.hpp"

namespace quillon {
namespace {

constexpr int idleBulletLimit = 500;

}  // namespace

void BulletThrowingPart::describe(engine::TypeBuilder<BulletThrowingPart>& type) {
    type.field("minAngle", &BulletThrowingPart::minAngle)
        .field("maxAngle", &BulletThrowingPart::maxAngle)
        .field("bulletStartOffset", &BulletThrowingPart::bulletStartOffset)
        .field("bulletRes", &BulletThrowingPart::bulletRes);
}

void BulletThrowingPart::throwBullet(float angle, float speed) const {
    const Vec2 direction = engine::rotated({1.0f, 0.0f}, angle);
    const Ref<KXBasicBullet> bullet = KXResources::Shared().instantiateObject(bulletRes);
    bullet->transform().setParent(transform().parent(), engine::Transform::Keep::Local);
    bullet->transform().setLocalPosition(transform().localPosition() +
                                         engine::toVec3(direction * bulletStartOffset));
    bullet->life = bulletRes->life;
    bullet->setVelocity(direction * speed);
    bullet->destroyMe = [original = bulletRes](KXBasicBullet& spent) {
        KXResources::Shared().deleteObject(*original, spent, idleBulletLimit);
    };
}

void NVFESpreadBullets::describe(engine::TypeBuilder<NVFESpreadBullets>& type) {
    type.base<BulletThrowingPart>()
        .field("velocity", &NVFESpreadBullets::velocity)
        .field("count", &NVFESpreadBullets::count);
}
ENGINE_REGISTER(NVFESpreadBullets);

void NVFESpreadBullets::eachFrame() {
    setEnabled(false);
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

bool NVFERandomSpreadBullet::isVisible() {
    for (int left = engine::random::range(minCount, maxCount + 1); left > 0; --left) {
        const float angle = engine::random::range(minAngle, maxAngle);
        throwBullet(angle, engine::random::range(minVelocity, maxVelocity));
    }
    return false;
}

}  // namespace quillon
