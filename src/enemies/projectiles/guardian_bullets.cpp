/*
 * Moves bullets round a body on a circle whose radius follows their remaining life, and spawns
 * them as an evenly spaced ring. The thrower takes each bullet from a pool, sets its two angular
 * velocities and calls `setTarget`; after that the bullet steers itself in every physics step. The
 * thrower keeps a list of the ring only to remove it at the next action.
 */
#include "enemies/projectiles/guardian_bullets.hpp"

#include "enemies/facing.hpp"
#include "engine/physics/all.hpp"

namespace quillon {

float KXGuardianBullet::selfAngularVelocity() const {
    return rb->angularVelocity();
}

void KXGuardianBullet::setSelfAngularVelocity(float degreesPerSecond) {
    rb->setAngularVelocity(degreesPerSecond);
}

void KXGuardianBullet::setTarget(engine::Body& body, float startDegree, Vec3 centerOffset,
                                 float lifeTime) {
    life = totalLife_ = lifeTime;
    target_ = body;
    offset_ = centerOffset;
    currentRad_ = startDegree * engine::radiansPerDegree;
    // Last, because `orbitPosition` reads the target, offset, angle and life set above.
    Tr().setPosition2D(orbitPosition());
}

void KXGuardianBullet::eachPhysicsStep() {
    const float step = engine::time::delta();
    currentRad_ += angularVelocity * engine::radiansPerDegree * step;
    // With its body gone, it flies on as it was.
    if (target_) {
        // Covers the whole gap to the orbit within one step: 0.1 units at a step of 0.02 s gives a
        // speed of 5.
        rb->setVelocity((orbitPosition() - rb->position()) / step);
    }
    KXBasicBullet::eachPhysicsStep();
}

Vec2 KXGuardianBullet::orbitPosition() const {
    // Life runs from full to zero, so the ratio goes from 1 to 0 and the defaults 2 and 1 give 1.5
    // at half life. `setTarget` must have supplied a nonzero lifetime first.
    const float radius = engine::lerpUnclamped(endRadius, startRadius, life / totalLife_);
    return target_->position() + Vec2(std::cos(currentRad_), std::sin(currentRad_)) * radius +
           Vec2(offset_);
}

void KXGuardianBullet::describe(engine::TypeBuilder<KXGuardianBullet>& type) {
    type.base<KXBasicBullet>()
        .field("startRadius", &KXGuardianBullet::startRadius)
        .field("endRadius", &KXGuardianBullet::endRadius)
        .field("angularVelocity", &KXGuardianBullet::angularVelocity);
}
ENGINE_REGISTER(KXGuardianBullet);

void KXGuardianBulletThrower::doAction(int action) {
    if (action != stopAction && action != fireAction) {
        return;
    }
    // The list is emptied before the loop, as the callback set in `fire` erases from it and would
    // otherwise disturb the iteration.
    for (const Ref<KXGuardianBullet>& bullet : std::exchange(lastBullets_, {})) {
        if (bullet) {
            bullet->destroy();
        }
    }
    // Four bullets from 0 degrees stand at 0, 90, 180 and 270. For `stopAction` the loop does not
    // run.
    for (int i = 0; action == fireAction && i < bulletCount; ++i) {
        fire(bulletStartDegree + static_cast<float>(i) * 360.0f / static_cast<float>(bulletCount));
    }
}

void KXGuardianBulletThrower::fire(float degree) {
    const engine::Transform& guarded = rb->transform();
    const bool mirrored = isFlipped(guarded);
    const auto bullet =
        KXBasicBullet::takeFromPool(*res, guarded.parent(), res->transform().position())
            .as<KXGuardianBullet>();
    bullet->angularVelocity = mirrored ? -res->angularVelocity : res->angularVelocity;
    bullet->setSelfAngularVelocity(bulletSelfAngularVelocity);
    // Reflects the angle across the vertical axis, 30 becoming 150, to match the reversed
    // direction of turning.
    bullet->setTarget(*rb, mirrored ? 180.0f - degree : degree, offset, res->life);
    // A bullet back in the pool may be taken again by someone else, so it must leave this list, or
    // the next action would destroy it.
    bullet->beforeHandingBack(bind([this, bullet] { std::erase(lastBullets_, bullet); }));
    lastBullets_.push_back(bullet);
}

void KXGuardianBulletThrower::describe(engine::TypeBuilder<KXGuardianBulletThrower>& type) {
    type.field("res", &KXGuardianBulletThrower::res)
        .field("rb", &KXGuardianBulletThrower::rb)
        .field("bulletStartDegree", &KXGuardianBulletThrower::bulletStartDegree)
        .field("offset", &KXGuardianBulletThrower::offset)
        .field("stopAction", &KXGuardianBulletThrower::stopAction)
        .field("fireAction", &KXGuardianBulletThrower::fireAction)
        .field("bulletCount", &KXGuardianBulletThrower::bulletCount)
        .field("bulletSelfAngularVelocity", &KXGuardianBulletThrower::bulletSelfAngularVelocity)
        .method("doAction", &KXGuardianBulletThrower::doAction);
}
ENGINE_REGISTER(KXGuardianBulletThrower);

}  // namespace quillon
