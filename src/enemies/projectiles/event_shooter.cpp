/*
 * Holds at most one pending shot, and uses the component's enabled state to mark it. `throwBullet`
 * notes which shot and when, then enables the component; `eachFrame` waits for that time, disables
 * it again and throws. Cancelling just disables it, so bullets already in flight are not affected.
 */
#include "enemies/projectiles/event_shooter.hpp"

#include "enemies/projectiles/basic_bullet.hpp"

namespace quillon {

void KXMultiBasicBulletShooter::throwBullet(int index) {
    if (index < 0 || index >= std::ssize(throwDatas)) {
        return;
    }
    effectIndex_ = index;
    // Even with no delay the shot leaves from `eachFrame`, not inside this call.
    time_ = engine::time::now() + throwDatas[index].delay;
    setEnabled(true);
}

void KXMultiBasicBulletShooter::eachFrame() {
    if (engine::time::now() < time_) {
        return;
    }
    // Comes before the check of the template, so that an entry without one is also finished with,
    // instead of being tried every frame.
    setEnabled(false);
    const ThrowData& shot = throwDatas.at(effectIndex_);
    if (!shot.res) {
        return;
    }
    // The bullet goes beside the root, not under it, so later moves of the root don't drag it
    // along.
    const Ref<KXBasicBullet> bullet = KXBasicBullet::takeFromPool(
        *shot.res, throwerRoot->parent(), throwerRoot->transformPoint(shot.throwOffset));
    bullet->setVelocity(inWorld(shot.velocity));
    // Set for each throw, as the bullet drops it when it is handed back.
    bullet->onHit = bind([this](const KXSided::HitArgs& hit) { onHit(hit, hit.side); });
}

Vec2 KXMultiBasicBulletShooter::inWorld(Vec2 velocity) const {
    if (velocityTransformMethod == VelocityTransformMethod::Rotation) {
        return throwerRoot->transformDirection(engine::toVec3(velocity));
    }
    if (velocityTransformMethod == VelocityTransformMethod::Scale) {
        const Vec3 scale = throwerRoot->localScale();
        // Only the signs count, so the root's size doesn't alter the speed: a scale of (-2, 1)
        // turns (5, 3) into (-5, 3).
        return velocity * Vec2(engine::sign(scale.x), engine::sign(scale.y));
    }
    return velocity;
}

void KXMultiBasicBulletShooter::ThrowData::describe(engine::TypeBuilder<ThrowData>& type) {
    type.field("res", &ThrowData::res)
        .field("velocity", &ThrowData::velocity)
        .field("throwOffset", &ThrowData::throwOffset)
        .field("delay", &ThrowData::delay);
}

void KXMultiBasicBulletShooter::describe(engine::TypeBuilder<KXMultiBasicBulletShooter>& type) {
    type.field("throwerRoot", &KXMultiBasicBulletShooter::throwerRoot)
        .field("velocityTransformMethod", &KXMultiBasicBulletShooter::velocityTransformMethod)
        .field("throwDatas", &KXMultiBasicBulletShooter::throwDatas)
        .field("onHit", &KXMultiBasicBulletShooter::onHit)
        .method("throwBullet", &KXMultiBasicBulletShooter::throwBullet)
        .method("cancelLastBullet", &KXMultiBasicBulletShooter::cancelLastBullet);
}
ENGINE_REGISTER(KXMultiBasicBulletShooter);

}  // namespace quillon
