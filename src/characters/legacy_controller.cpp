/*
 * Walks a physics body by pushing it at a point, and picks and paces clips to match its real
 * speed. A step first settles whether the body is on the ground, from the feet if there are any or
 * else from a countdown that contacts refill. It then hands over to stepWalk or starts an idle
 * clip, and in the custom state it does neither. The signed walk speed is shared by the push, the
 * turning back and the mirroring of the art.
 */
#include "characters/legacy_controller.hpp"

#include <algorithm>

#include "animation/cutout/legacy/legacy_animation.hpp"
#include "engine/physics/all.hpp"
#include "foundation/collections/common_collections.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

namespace {

constexpr float slowestClip = 0.01f;
constexpr float idleFadeTime = 0.15f;
constexpr float minTurnInterval = 0.15f;
constexpr float heldUpSpeedShare = 0.333f;

}  // namespace

// Fills in just the empty references, so those set beforehand are kept.
void ToonBoomCharacterControllerBase::completeReferences() {
    if (!tr) {
        tr = transform();
    }
    if (!col) {
        col = component<engine::Collider>();
    }
    if (!rb) {
        rb = component<engine::Body>();
    }
}

void ToonBoomCharacterControllerBase::whenStarted() {
    if (setCenterOfMass && rb) {
        rb->setCenterOfMass(centerOfMass);
    }
}

bool ToonBoomCharacterControllerBase::onGround() const {
    return feet ? feet->onGround() : groundTime_ >= 0.0f;
}

void ToonBoomCharacterControllerBase::refillGroundTime() {
    // Just after leaving the ground, what it brushes does not count.
    if (groundTime_ >= 0.0f || groundTime_ < -GROUND_TALERANCE_TIME) {
        groundTime_ = GROUND_TALERANCE_TIME;
    }
}

// Works on the countdown alone, which onGround does not read when there are feet.
void ToonBoomCharacterControllerBase::whenCollisionStayed(const engine::Collision& collision) {
    const auto isLevel = [this](const engine::ContactPoint& contact) {
        return std::abs(contact.normal.y) > minGroundNormalY;
    };
    if (std::ranges::none_of(collision.contacts, isLevel)) {
        return;
    }
    // A body that is upright enough gets the full time back.
    if (tr->up().y > minGroundNormalY) {
        refillGroundTime();
    } else {
        // A tipped body gets back half of what step takes off. With one such contact per step,
        // 0.15 seconds of ground last about 0.3, and then run out although it still touches.
        groundTime_ += engine::time::delta() / 2.0f;
    }
}

// Needs `rb` and `anim`. The order matters: the countdown and the feet are brought up to date
// before onGround is asked.
void ToonBoomCharacterControllerBase::step() {
    groundTime_ -= engine::time::delta();
    if (!rb->isAwake()) {
        // A sleeping body counts as resting on something, so its countdown is not left to run out.
        refillGroundTime();
    }
    if (feet) {
        feet->fixedUpdate(true);
    }
    // The exchange stores the new answer and yields the old one, so this is true for just the step
    // in which the ground is gained or lost.
    const bool groundChanged = std::exchange(prevOnGround_, onGround()) != onGround();

    if (state_ == State::walking) {
        stepWalk(groundChanged);
    } else if (state_ == State::idle && !anim->currentState() && !idleAnims.empty()) {
        playAnyOf(idleAnims, 1.0f, true);
    }
}

void ToonBoomCharacterControllerBase::stepWalk(bool groundChanged) {
    // In the air there is no push and no turning back; the jump clip starts once, when the ground
    // is lost.
    if (!onGround()) {
        if (groundChanged && jumpStartAnim.index >= 0) {
            play(jumpStartAnim, 1.0f, false);
        }
        return;
    }

    animateWalk(groundChanged);
    const float side = engine::sign(walkSpeed_);
    const Vec2 forcePoint = tr->transformPoint(engine::toVec3(walkForcePoint));
    // Pushes while the speed towards the walking side is below the target, and does not brake
    // above it. For a walk speed of -2 and a velocity of -1.5, 1.5 is below 2, so the push is to
    // the left.
    if (rb->velocity().x * side < std::abs(walkSpeed_)) {
        rb->addForceAt({power * side, 0.0f}, forcePoint);
    }
    // walk calls this method before it sets the walking state, so the call that starts a walk
    // cannot turn round.
    if (isWalking() && shouldTurnBack(forcePoint)) {
        lastTurnTime_ = engine::time::now();
        face(-walkSpeed_);
    }
}

void ToonBoomCharacterControllerBase::animateWalk(bool justLanded) {
    const float speed = std::abs(rb->velocity().x);
    const bool hasStart = walkStartAnim.index >= 0;
    const ClipEntry playing = anim->currentState();
    if (justLanded && hasStart) {
        play(walkStartAnim, 1.0f, false);
    } else if (!playing) {
        playAnyOf(walkAnims, speed, false);
    } else if (!hasStart || !(anim->animAt(walkStartAnim.index) == *playing)) {
        // The clip keeps pace with the body: a default speed of 1.2 at a velocity of 2 plays at
        // 2.4. The start clip is left at its own speed.
        playing->speed = std::max(slowestClip, speed * lastAnimDefaultSpeed_);
    }
}

bool ToonBoomCharacterControllerBase::shouldTurnBack(Vec2 forcePoint) const {
    // Just after a turn the body still moves the old way, which would count as being held up. The
    // interval gives it time to pick up speed, or it would flip back in the next step.
    if (!returnIfEmpty || engine::time::now() - lastTurnTime_ <= minTurnInterval) {
        return false;
    }
    // At a walk speed of 3, anything below about 1 towards that side counts, as does moving
    // backwards.
    const bool heldUp =
        rb->velocity().x * engine::sign(walkSpeed_) < heldUpSpeedShare * std::abs(walkSpeed_);
    // Otherwise looks for a ledge: a ray straight down from the push point that hits nothing means
    // there is no ground ahead. The ray is as long as that point's local x distance.
    return heldUp ||
           (minGroundNormalY > 0.0f &&
            !engine::physics::raycast(forcePoint, {0.0f, -1.0f}, std::abs(walkForcePoint.x)));
}

void ToonBoomCharacterControllerBase::walk(float xSpeed) {
    const bool starting = !isWalking();
    // Repeated calls during a walk leave the queue alone.
    if (starting) {
        anim->clearQueue();
    }
    stepWalk(starting && !onGround());
    face(xSpeed);
    state_ = State::walking;
}

void ToonBoomCharacterControllerBase::face(float xSpeed) {
    // Set first, because isCurrentlyLookingRight below reads it.
    walkSpeed_ = xSpeed;
    Vec3 scale = tr->localScale();
    // Art that faces right keeps a positive scale for a speed of 2 and is mirrored for -2; with
    // lookingLeft it is the other way round. A speed of zero counts as left.
    scale.x = std::abs(scale.x) * (isCurrentlyLookingRight() != lookingLeft ? 1.0f : -1.0f);
    tr->setLocalScale(scale);
}

void ToonBoomCharacterControllerBase::stopWalk() {
    state_ = State::idle;
    anim->clearQueue();
}

float ToonBoomCharacterControllerBase::getCurrentAnimsFinishTimeFromNow() const {
    const ClipEntry playing = anim->currentState();
    // The time that the whole clip takes at its present speed, or zero when nothing plays. The
    // floor of slowestClip set in play and animateWalk keeps the divisor above zero.
    return playing ? playing->frameCount() / (playing->speed * cutoutFrameRate) : 0.0f;
}

void ToonBoomCharacterControllerBase::play(const AnimState& state, float multiplier,
                                           bool crossFade) {
    const ClipEntry entry = crossFade ? anim->crossFade(state.index, ClipMode::Once, idleFadeTime)
                                      : anim->playAnimation(state.index, ClipMode::Once);
    entry->speed = std::max(slowestClip, state.speed * multiplier);
    // Kept without the multiplier, so animateWalk can scale it afresh by the current velocity.
    lastAnimDefaultSpeed_ = state.speed;
}

void ToonBoomCharacterControllerBase::playAnyOf(const std::vector<AnimState>& states,
                                                float multiplier, bool crossFade) {
    play(CommonCollections::RandomElement(states), multiplier, crossFade);
}

void ToonBoomCharacterControllerBase::AnimState::describe(engine::TypeBuilder<AnimState>& type) {
    type.field("index", &AnimState::index).field("speed", &AnimState::speed);
}

void ToonBoomCharacterControllerBase::describe(
    engine::TypeBuilder<ToonBoomCharacterControllerBase>& type) {
    type.field("anim", &ToonBoomCharacterControllerBase::anim)
        .field("tr", &ToonBoomCharacterControllerBase::tr)
        .field("walkAnims", &ToonBoomCharacterControllerBase::walkAnims)
        .field("idleAnims", &ToonBoomCharacterControllerBase::idleAnims)
        .field("jumpAnims", &ToonBoomCharacterControllerBase::jumpAnims)
        .field("walkStartAnim", &ToonBoomCharacterControllerBase::walkStartAnim)
        .field("jumpStartAnim", &ToonBoomCharacterControllerBase::jumpStartAnim)
        .field("walkForcePoint", &ToonBoomCharacterControllerBase::walkForcePoint)
        .field("lookingLeft", &ToonBoomCharacterControllerBase::lookingLeft)
        .field("minGroundNormalY", &ToonBoomCharacterControllerBase::minGroundNormalY)
        .field("rb", &ToonBoomCharacterControllerBase::rb)
        .field("feet", &ToonBoomCharacterControllerBase::feet)
        .field("power", &ToonBoomCharacterControllerBase::power)
        .field("col", &ToonBoomCharacterControllerBase::col)
        .field("centerOfMass", &ToonBoomCharacterControllerBase::centerOfMass)
        .field("setCenterOfMass", &ToonBoomCharacterControllerBase::setCenterOfMass)
        .field("returnIfEmpty", &ToonBoomCharacterControllerBase::returnIfEmpty);
}

// The base has no callback that runs step, so its two subclasses are what gets registered.
ENGINE_REGISTER(ToonBoomCharacterController);
ENGINE_REGISTER(ToonBoomCharacterControllerForInterpolatedBodies);

}  // namespace quillon
