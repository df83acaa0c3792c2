/*
 * Carries a pooled projectile from throw to hand-back. `takeFromPool` readies an instance, the
 * thrower gives it a velocity, and each physics step wears `life` down and turns the picture to
 * match the flight. A solid cuts `life` short, a hit ends it through `handleHit`, and running out
 * calls `expire`; for a plain bullet these all end in `destroy`, which gives the instance back and
 * resets it for its next use.
 */
#include "enemies/projectiles/basic_bullet.hpp"

#include "enemies/facing.hpp"
#include "engine/physics/all.hpp"
#include "engine/render/renderer.hpp"
#include "game/resources/resources.hpp"
#include "level_objects/effects/full_effect.hpp"

namespace quillon {

namespace {

constexpr int idleBulletLimit = 500;
/// Long enough for whatever else it touches in this step to be hurt.
constexpr float stepsLeftAfterSolid = 1.5f;

}  // namespace

Ref<KXBasicBullet> KXBasicBullet::takeFromPool(KXBasicBullet& original, engine::Transform* parent,
                                               Vec3 position) {
    const Ref<KXBasicBullet> source = original;
    const Ref<KXBasicBullet> bullet = KXResources::Shared().instantiateObject(source);
    bullet->transform().setParent(parent);
    bullet->transform().setPosition(position);
    // A reused instance still has the -1 that `destroy` left, and would not fly without this.
    // `destroyMe` has to be set anew as well, since `destroy` empties it.
    bullet->life = original.life;
    bullet->destroyMe = original.bind([source](KXBasicBullet& spent) {
        KXResources::Shared().deleteObject(*source, spent, idleBulletLimit);
    });
    return bullet;
}

Vec2 KXBasicBullet::velocity() const {
    return rb->velocity();
}

void KXBasicBullet::setVelocity(Vec2 velocity) {
    rb->setVelocity(velocity);
    updateLook();
}

float KXBasicBullet::gravityScale() const {
    return rb->gravityScale();
}

void KXBasicBullet::setGravityScale(float scale) {
    rb->setGravityScale(scale);
}

void KXBasicBullet::beforeHandingBack(Callback<> notice) {
    // Wraps the present hand-back, so several notices can be stacked; the one added last is called
    // first.
    destroyMe = [notice = std::move(notice), handBack = destroyMe](KXBasicBullet& spent) {
        notice();
        handBack(spent);
    };
}

void KXBasicBullet::destroy() {
    // Emptied before it is called, so a second `destroy`, even one made from inside the callback,
    // does nothing.
    if (const auto handBack = std::exchange(destroyMe, nullptr)) {
        handBack(*this);
        life = -1.0f;
        onHit = nullptr;
        handedBack();
    }
}

void KXBasicBullet::destroyWithEffect() {
    // Comes first because the effect takes its position, parent and turn from the bullet while
    // that is still in place.
    playEndEffectIfVisible();
    destroy();
}

void KXBasicBullet::handleHit(const HitArgs& hit) {
    // Has to run before the bullet is destroyed, as `destroy` drops `onHit`.
    onHit(hit);
    if (!dontDisappearOnDamage) {
        destroyWithEffect();
    }
}

void KXBasicBullet::playEndEffectIfVisible() const {
    // Without a `visibleControl` no end effect is played at all.
    if (!visibleControl || !visibleControl->isVisible()) {
        return;
    }
    const Ref<NVFullEffect> effect = hitEffect.playAtPos(Tr().localPosition(), Tr().parent());
    if (effect && correctAngle == AngleMode::lookAtVelocity) {
        effect->transform().setLocalRotation(Tr().localRotation());
    } else if (effect && correctAngle == AngleMode::lookHorizontal) {
        setFlipped(effect->transform(), isFlipped(Tr()));
    }
}

void KXBasicBullet::whenCreated() {
    owner = this;
}

void KXBasicBullet::eachPhysicsStep() {
    // Keeps `expire` from running again on a bullet that stays around after its end, as a stuck
    // arrow does.
    if (life <= 0.0f) {
        return;
    }
    life -= engine::time::delta();
    if (life <= 0.0f) {
        expire();
    } else {
        updateLook();
    }
}

void KXBasicBullet::whenTriggerEntered(engine::Collider& other) {
    if (!other.isTrigger() && hitLayerMask.contains(other.layer())) {
        hitSolid(other);
    }
}

void KXBasicBullet::hitSolid(engine::Collider& /*solid*/) {
    // With a step of 0.02 this leaves 0.03: the next step brings it to 0.01 and the one after ends
    // it. A bullet with less than that left keeps its shorter life.
    life = std::min(life, stepsLeftAfterSolid * engine::time::delta());
}

void KXBasicBullet::updateLook() {
    const Vec2 heading = velocity();
    if (correctAngle == AngleMode::lookAtVelocity) {
        // A heading of (0, 5) gives 90 degrees, so the picture has to be drawn pointing right.
        rb->setRotation(std::atan2(heading.y, heading.x) * engine::degreesPerRadian);
    } else if (correctAngle == AngleMode::lookHorizontal && heading.x != 0.0f) {
        setFlipped(Tr(), heading.x < 0.0f);
    }
}

void KXBasicBullet::describe(engine::TypeBuilder<KXBasicBullet>& type) {
    type.base<KXSided>()
        .field("rb", &KXBasicBullet::rb)
        .field("life", &KXBasicBullet::life)
        .field("correctAngle", &KXBasicBullet::correctAngle)
        .field("visibleControl", &KXBasicBullet::visibleControl)
        .field("hitEffect", &KXBasicBullet::hitEffect)
        .field("damage", &KXBasicBullet::damage_)
        .field("dontDisappearOnDamage", &KXBasicBullet::dontDisappearOnDamage)
        .field("hitLayerMask", &KXBasicBullet::hitLayerMask)
        .method("destroy", &KXBasicBullet::destroy)
        .method("destroyWithEffect", &KXBasicBullet::destroyWithEffect);
}
ENGINE_REGISTER(KXBasicBullet);

}  // namespace quillon
