/*
 * Runs a fire hazard that alternates between burning and resting. KXDangerZone keeps the clock and
 * tells its body when to change, while the body switches the damaging collider, the effect and the
 * clips together. The clock, time_, climbs from -fireTime to 0 while it burns and from 0 to
 * waitTime while it rests. init() must come first, since eachFrame() relies on the body that it
 * makes.
 */
#include "enemies/hazards/danger_zone.hpp"

#include "engine/physics/all.hpp"
#include "foundation/layers.hpp"
#include "level_objects/effects/full_effect.hpp"
#include "level_objects/effects/full_effect_cash.hpp"
#include "logic/damage/sided.hpp"
#include "logic/damage/sides.hpp"

namespace quillon {

namespace {

constexpr float usualClipSpeed = 0.5f;

}  // namespace

bool KXDangerZoneBody::FireEffectEnabled() const {
    return fireEffect_ && fireEffect_->enabled();
}

void KXDangerZoneBody::setFireEffectEnabled(bool enabled) const {
    if (fireEffect_) {
        fireEffect_->setEnabled(enabled);
    }
}

void KXDangerZoneBody::burn(float seconds) const {
    dangerCol->setEnabled(true);
    setFireEffectEnabled(true);
    anim_->playAnimation(animIndexes[firingClip])->setSpeedByTotalTime(seconds);
}

void KXDangerZoneBody::rest(float seconds) const {
    dangerCol->setEnabled(false);
    setFireEffectEnabled(false);
    // The length of animation 0 at the usual speed: 15 frames at 30 per second and half speed last
    // 1 s.
    const float waiting = anim_->animAt(0).frameCount() / (anim_->FrameRate() * usualClipSpeed);
    if (seconds < waiting) {
        anim_->playAnimation(animIndexes[waitingClip])->setSpeedByTotalTime(seconds);
    } else {
        // A rest of 3 s with 1 s of waiting cools for 2 s and then waits for 1 s. A rest shorter
        // than the waiting clip skips the cooling and squeezes that clip to fit.
        anim_->playAnimation(animIndexes[coolingClip])->setSpeedByTotalTime(seconds - waiting);
        anim_->addToQueue(animIndexes[waitingClip])->setSpeedByTotalTime(waiting);
    }
}

void KXDangerZoneBody::whenCreated() {
    if (fullEffectId >= 0) {
        fireEffect_ = effectGenerator->PlayEffect(fullEffectId, &transform(),
                                                  dangerCol->transform().localPosition());
        // It stays with the body, and never goes back to its pool.
        fireEffect_->onGoingInvisible = nullptr;
        // Comes after the callback is cleared, so that hiding the effect here can't set it off.
        fireEffect_->setEnabled(false);
    }
}

void KXDangerZoneBody::describe(engine::TypeBuilder<KXDangerZoneBody>& type) {
    type.field("bodyCol", &KXDangerZoneBody::bodyCol)
        .field("dangerCol", &KXDangerZoneBody::dangerCol)
        .field("fullEffectId", &KXDangerZoneBody::fullEffectId)
        .field("effectGenerator", &KXDangerZoneBody::effectGenerator)
        .field("animIndexes", &KXDangerZoneBody::animIndexes)
        .field("_anim", &KXDangerZoneBody::anim_);
}
ENGINE_REGISTER(KXDangerZoneBody);

void KXDangerZone::init(KXMap& map) {
    time_ = 0.0f;
    body = makeBody(&getParentTransfom(map));
    body->dangerCol->object().setLayer(layers::damage);
    body->dangerCol->setEnabled(false);
    body->dangerCol->addComponent<KXSided>()->setSide(sides::fire);
    // In any other mode the clock stands still until handleInput() gets Start.
    setEnabled(mode == Mode::Periodic);
}

Value KXDangerZone::handleInput(int port, const Value& /*payload*/) {
    if (In{port} == In::Start) {
        setEnabled(true);
    }
    return {};
}

Ref<engine::Transform> KXDangerZone::spawnObject(engine::Transform* under) {
    const Ref<KXDangerZoneBody> preview = makeBody(under);
    // A preview skips the setup in init(), and its body collider is off so that nothing bumps into
    // it.
    preview->bodyCol->setEnabled(false);
    return preview->Tr();
}

void KXDangerZone::eachFrame() {
    // Zero counts as burning, so the first frame after init() starts a rest, and the fire waits a
    // full waitTime.
    const bool wasBurning = time_ <= 0.0f;
    time_ += engine::time::delta();
    if (wasBurning && time_ > 0.0f) {
        body->rest(waitTime);
    } else if (!wasBurning && time_ > waitTime) {
        // Set outright, so the time by which the frame overran the rest isn't carried into the
        // fire.
        time_ = -fireTime;
        body->burn(fireTime);
    }
}

Ref<KXDangerZoneBody> KXDangerZone::makeBody(engine::Transform* under) const {
    const Ref<KXDangerZoneBody> made = engine::instantiate(bodyRes);
    made->transform().setParent(under);
    place(made->transform());
    return made;
}

void KXDangerZone::describe(engine::TypeBuilder<KXDangerZone>& type) {
    type.base<KXModifierObj>()
        .field("bodyRes", &KXDangerZone::bodyRes)
        .field("fireTime", &KXDangerZone::fireTime)
        .field("waitTime", &KXDangerZone::waitTime)
        .field("mode", &KXDangerZone::mode);
}
ENGINE_REGISTER(KXDangerZone);

}  // namespace quillon
