/*
 * Runs a frog through one catch: it idles until a hero stays in its trigger, throws its tongue,
 * then drags him in and reports him. The one timer, time_, serves both the idle clips and the wait
 * before the drag, and state_ tells which of them has run out. The tongue's stretch is a separate
 * timed action, which moves on only because eachFrame() updates the action manager.
 */
#include "enemies/creatures/frog.hpp"

#include "animation/cutout/animation.hpp"
#include "characters/player/player.hpp"
#include "engine/physics/all.hpp"
#include "foundation/actions/tweens.hpp"
#include "foundation/layers.hpp"
#include "game/level/map.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/tuning/game_values.hpp"

namespace quillon {

namespace {

constexpr int idleClipCount = 2;
constexpr int shotClip = 2;
constexpr float clipSpeed = 0.5f;
constexpr float shortestIdle = 1.5f;
constexpr float longestIdle = 3.0f;

constexpr float tongueFlightTime = 0.12f;
constexpr float dragDelay = 0.35f;
constexpr float dragTime = 0.23f;
constexpr float swallowedScale = 0.7f;

}  // namespace

void KXFrog::whenCreated() {
    playIdle();
    const KXGameValues& values = *KXGameValues::Shared();
    const float scale = transform().localScale().x;
    const auto reach = addComponent<engine::CircleCollider>();
    reach->setTrigger(true);
    // The collider's sizes are local, so dividing by the scale keeps the reach in world units: 3
    // at scale 1.5 becomes 2.
    reach->setRadius(values.frogCatchRadius / scale);
    reach->setOffset(values.frogDetectionOffset / scale);
}

void KXFrog::eachFrame() {
    actionManager_.Update(engine::time::delta());
    time_ -= engine::time::delta();
    if (time_ >= 0.0f) {
        return;
    }
    // Once drag() has run, neither branch matches, so the frog catches a single time.
    if (state_ == State::idle) {
        playIdle();
    } else if (state_ == State::throwingTongue) {
        drag();
    }
}

void KXFrog::whenTriggerStayed(engine::Collider& other) {
    if (state_ != State::idle || other.layer() != layers::hero) {
        return;
    }
    chr_ = KXCharacter2::getCharacterFromCollider(&other);
    if (!chr_) {
        return;
    }
    // Leaving idle here stops later calls for the same hero from starting the throw again.
    state_ = State::throwingTongue;
    body->playAnimation(shotClip)->speed = clipSpeed;
    tongue->playAnimation(shotClip)->speed = clipSpeed;
    time_ = dragDelay;
    actionManager_.doTimedAction(tongueFlightTime, bind([this] { stretchTongue(); }));
    chr_->coughtByFrog(tongueFlightTime);
}

void KXFrog::playIdle() {
    time_ = engine::random::range(shortestIdle, longestIdle);
    body->playAnimation(engine::random::range(0, idleClipCount))->speed = clipSpeed;
}

void KXFrog::stretchTongue() {
    // With the hero 6 away, a tip at 2 and a frog scale of 1.5, the stretch is 6 / 2 / 1.5 = 2.
    // The tongue gets half as thick in return.
    const Vec2 toHero = chr_->location() - tongueRoot->position();
    const float stretch =
        glm::length(toHero) / glm::length(catchTongueTipPos) / transform().localScale().y;
    tongueRoot->setLocalScale({stretch, 1.0f / stretch, stretch});
    tongueRoot->setRight(engine::toVec3(toHero));
}

void KXFrog::drag() {
    // Set before the check, so that a hero who is gone by now still ends the wait.
    state_ = State::draggingCharacter;
    if (!chr_) {
        return;
    }
    const Vec3 mouth =
        transform().position() + engine::toVec3(KXGameValues::Shared()->frogDetectionOffset);
    const auto move = std::make_shared<MoveTo>(dragTime, chr_->tr(), mouth);
    const auto shrink =
        std::make_shared<ScaleTo>(dragTime, chr_->tr(), chr_->localScale() * swallowedScale);
    move->moveType = shrink->moveType = AbstractAction::MoveType::EaseIn;
    // This runs after drag() has returned, so the hero is checked again before he is hidden and
    // handed to the callback.
    shrink->onFinish.add(bind([this] {
        if (chr_) {
            chr_->object().setActive(false);
            onCatchCharacter(*chr_);
        }
    }));
    move->fire();
    shrink->fire();
}

void KXFrog::describe(engine::TypeBuilder<KXFrog>& type) {
    type.field("body", &KXFrog::body)
        .field("tongue", &KXFrog::tongue)
        .field("tongueRoot", &KXFrog::tongueRoot)
        .field("catchTongueTipPos", &KXFrog::catchTongueTipPos);
}
ENGINE_REGISTER(KXFrog);

void KXFrogSpawner::init(KXMap& map) {
    spawnObject(&map.transform());
}

Ref<engine::Transform> KXFrogSpawner::spawnObject(engine::Transform* parent) {
    using namespace ResourceCash::Cash;
    engine::Transform& frog =
        Instantiate(Quillon_map_templates__frog_template_KXFrog, parent)->transform();
    frog.setLocalPosition(pos3());
    return frog;
}
ENGINE_REGISTER(KXFrogSpawner);

}  // namespace quillon
