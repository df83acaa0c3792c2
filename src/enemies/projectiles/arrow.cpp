/*
 * Lets a bullet stay in what it hit instead of vanishing. A hit or a solid stores the arrow's
 * place and direction in the host's space; once `life` has run out, `eachFrame` puts the arrow
 * back at that place every frame, fades it and finally hands it back. `life` serves both phases:
 * above 0 it is flight time, and from 0 downwards it counts the time spent stuck.
 */
#include "enemies/projectiles/arrow.hpp"

#include "enemies/facing.hpp"
#include "engine/physics/all.hpp"

namespace quillon {

namespace {

constexpr float fadeTime = 0.3f;

}  // namespace

void KXArrow::handleHit(const HitArgs& hit) {
    expire();
    life = 0.0f;
    stickInto(hit.attackedRb ? &hit.attackedRb->transform() : nullptr);
}

void KXArrow::eachFrame() {
    if (life > 0.0f) {
        return;
    }
    life -= engine::time::delta();
    // With a stay of 2 seconds and `life` at -1.85, 0.15 is left, which is half of `fadeTime`, so
    // the opacity is 0.5. An arrow that expired in the air has no parent and goes at once.
    const float timeLeft = stayOnGroundTime + life;
    if (timeLeft < 0.0f || !parent || !parent->object().isActive()) {
        destroy();
        return;
    }
    if (timeLeft < fadeTime) {
        opacityEvent(timeLeft / fadeTime);
    }
    Tr().setPosition(parent->transformPoint(relativePos_));
    Tr().setUp(parent->transformDirection(mirroredWithParent(relativeUp_)));
}

// Doesn't hand the arrow back, unlike the base: that is left to `eachFrame`. The body leaves the
// simulation so that physics doesn't pull against the placing there.
void KXArrow::expire() {
    playEndEffectIfVisible();
    rb->setSimulated(false);
}

void KXArrow::hitSolid(engine::Collider& solid) {
    KXBasicBullet::hitSolid(solid);
    stickInto(&solid.transform());
}

// Here, as its thrower may take it back while it is stuck.
void KXArrow::handedBack() {
    parent = nullptr;
    rb->setSimulated(true);
    opacityEvent(1.0f);
}

void KXArrow::stickInto(engine::Transform* host) {
    // Set before the direction is converted, as `mirroredWithParent` reads `parent`.
    parent = host;
    if (host) {
        relativePos_ = host->inverseTransformPoint(Tr().position());
        relativeUp_ = mirroredWithParent(host->inverseTransformDirection(Tr().up()));
    }
}

// Used both when storing and when restoring, so a host that turns round in between mirrors the
// arrow's direction too. Needs a parent.
Vec3 KXArrow::mirroredWithParent(Vec3 direction) const {
    return {isFlipped(*parent) ? -direction.x : direction.x, direction.y, direction.z};
}

void KXArrow::describe(engine::TypeBuilder<KXArrow>& type) {
    type.base<KXBasicBullet>()
        .field("stayOnGroundTime", &KXArrow::stayOnGroundTime)
        .field("opacityEvent", &KXArrow::opacityEvent);
}
ENGINE_REGISTER(KXArrow);

}  // namespace quillon
