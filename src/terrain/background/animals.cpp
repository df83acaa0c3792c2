/*
 * Makes the animals of the scenery act on a timer: each frame counts it down, and when it runs out
 * the animal plays a random clip, with an idle one queued behind it if it has any. The crow may
 * turn about instead, and a trigger circle around it sets off its take-off and flight. Its steps
 * are chained by waiting until no clip plays, and `tookOff_` stops a turn begun earlier from
 * starting idle clips during the take-off.
 */
#include "terrain/background/animals.hpp"

#include "animation/cutout/animation.hpp"
#include "engine/physics/collider.hpp"
#include "foundation/actions/adapters.hpp"
#include "foundation/collections/common_collections.hpp"
#include "foundation/layers.hpp"
#include "game/context/level_context.hpp"
#include "game/level/game_area_checker.hpp"

namespace quillon {
namespace {

constexpr float fadeTime = 0.15f;
constexpr float cowSpeed = 0.34f;
constexpr float crowSpeed = 0.5f;
constexpr float turnChance = 0.3f;
constexpr float shyDistance = 2.0f;
constexpr float crowSize = 2.0f;
const Vec3 flightVelocity{-2.0f, 1.0f, 0.5f};

/// Calls `step` in each physics step until it answers true, or its owner is gone.
void repeatUntil(TimelessActionAdapter::Update step) {
    std::make_shared<TimelessActionAdapter>(std::move(step))->fire();
}

}  // namespace

Ref<engine::Transform> BackgroundAnimal::Tr() const {
    return tr ? tr : Ref(transform());
}

void BackgroundAnimal::eachFrame() {
    time_ -= engine::time::delta();
    // The timer starts at 0, so the first frame with time passing acts at once. A frame with a
    // delta of 0 does not act, as 0 is not below 0.
    if (time_ < 0.0f) {
        time_ = waitingTime;
        act();
    }
}

void BackgroundAnimal::playOccasional(float speed, bool crossFade) const {
    const int clip = CommonCollections::Random(occasionalAnims);
    (crossFade ? anim->crossFade(clip, fadeTime) : anim->playAnimation(clip))->speed = speed;
    if (!loopAnims.empty()) {
        anim->addToQueue(CommonCollections::Random(loopAnims))->speed = speed;
    }
}

void BackgroundAnimal::describe(engine::TypeBuilder<BackgroundAnimal>& type) {
    type.field("tr", &BackgroundAnimal::tr)
        .field("anim", &BackgroundAnimal::anim)
        .field("loopAnims", &BackgroundAnimal::loopAnims)
        .field("occasionalAnims", &BackgroundAnimal::occasionalAnims)
        .field("waitingTime", &BackgroundAnimal::waitingTime);
}

void KXBackgroundCow::act() {
    playOccasional(cowSpeed, true);
}
ENGINE_REGISTER(KXBackgroundCow);

void KXBackgroundCrow::whenStarted() {
    col_ = addComponent<engine::CircleCollider>();
    col_->setTrigger(true);
    col_->setRadius(shyDistance);
    object().setLayer(layers::triggers);
}

void KXBackgroundCrow::whenTriggerEntered(engine::Collider& other) {
    // Colliders without a body do not scare the bird.
    if (other.body() && !tookOff_) {
        takeOff();
        col_->setEnabled(false);
    }
}

void KXBackgroundCrow::act() {
    if (engine::random::value() < turnChance) {
        turn();
    } else {
        playOccasional(crowSpeed, true);
    }
}

void KXBackgroundCrow::turn() {
    // No idle clip is queued behind the turn: a looping one would keep `afterClips` waiting.
    anim->crossFade(CommonCollections::Random(turnAnims), fadeTime)->speed = crowSpeed;
    afterClips(bind([this] {
        // Otherwise it was the take-off that ended, and an idle loop would keep the bird here.
        if (!tookOff_) {
            // Nothing is playing any more, so there is no clip to fade from.
            playOccasional(crowSpeed, false);
        }
    }));
}

void KXBackgroundCrow::takeOff() {
    tookOff_ = true;
    setEnabled(false);
    anim->crossFade(flyAnim.at(0), fadeTime)->speed = crowSpeed;
    afterClips(bind(&KXBackgroundCrow::flyAway));
}

void KXBackgroundCrow::flyAway() {
    const Ref<KXLevelContext> context = KXLevelContext::Shared();
    // Both the context and the checker may be missing; the bird then flies without a check of the
    // game area.
    if (const Ref<KXGameAreaChecker> checker = context ? context->gameAreaChecker() : nullptr) {
        checker->checkObjectLieveGameArea(*Tr(), bind([this] { engine::destroy(object()); }),
                                          Vec2(crowSize));
    }
    anim->playAnimation(flyAnim.at(1))->speed = crowSpeed;
    repeatUntil(bind([this] {
        Tr()->setLocalPosition(Tr()->localPosition() + flightVelocity * engine::time::delta());
        // Never done by itself: the flight lasts as long as its owner.
        return false;
    }));
}

void KXBackgroundCrow::afterClips(Callback<> next) {
    repeatUntil(bind([this, next] {
        if (anim && anim->currentState()) {
            return false;
        }
        // If the animation is gone, the wait ends without calling `next`, which would use it.
        if (anim) {
            next();
        }
        return true;
    }));
}

void KXBackgroundCrow::describe(engine::TypeBuilder<KXBackgroundCrow>& type) {
    type.base<BackgroundAnimal>()
        .field("turnAnims", &KXBackgroundCrow::turnAnims)
        .field("flyAnim", &KXBackgroundCrow::flyAnim);
}
ENGINE_REGISTER(KXBackgroundCrow);

}  // namespace quillon
