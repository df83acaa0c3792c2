/*
 * Slows the hero's fall along a wall. Each physics step looks for a wall to either side and, if
 * this action outranks the active one, starts the slide. Each update then checks the wall and the
 * walk command again and sets his velocity, pressing him to the wall while the permitted fall
 * speed grows. Ending a slide blocks the next one for a short time.
 */
#include "characters/player/wall_slide.hpp"

#include <algorithm>

#include "animation/controllers/animation_controller.hpp"
#include "characters/actions/walk_action.hpp"
#include "characters/player/player_rules.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/all.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

namespace {

constexpr float restAfterSlide = 0.15f;
constexpr float maxRiseSpeed = 0.57f;
constexpr float leastPressShare = 0.2f;

}  // namespace

void KXCharacter2WallSlideAction::disable(float seconds) {
    disableTill_ = engine::time::now() + seconds;
}

bool KXCharacter2WallSlideAction::shouldStop() const {
    return feet().onGround() || disableTill_ > engine::time::now() ||
           rb().velocity().y > maxRiseSpeed;
}

bool KXCharacter2WallSlideAction::hasTarget(bool left) const {
    return walkAction && walkAction->pointsTo(left);
}

// Both rays start beside him and run back towards his centre line. They must both hit, so a ledge
// that reaches only his head or feet is no wall. At a height of 2 they lie 0.54 above and below
// the centre. Triggers, colliders without a body and his own body do not count.
bool KXCharacter2WallSlideAction::hasWall(bool right) const {
    const Vec2 outward(right ? 1.0f : -1.0f, 0.0f);
    const Vec2 beside = Vec2(character->center()) + outward * checkWallOffset;
    const auto wallAt = [&](float height) {
        const engine::RayHit hit = engine::physics::raycast(
            beside + Vec2(0.0f, height), -outward, checkWallOffset, KXCharacter::WalkableLayerMask);
        return hit && !hit.collider->isTrigger() && hit.body && hit.body != &rb();
    };
    const float spread = YOFFSET_OVER_HEIGHT * character->height;
    return wallAt(spread) && wallAt(-spread);
}

float KXCharacter2WallSlideAction::pressSpeed() const {
    return MAX_COUNTER_VEL_OVER_WALK_VELOCITY * character->walkSpeed;
}

void KXCharacter2WallSlideAction::eachPhysicsStep() {
    const Vec2 velocity = rb().velocity();
    // A slide begins only when he is not rising, though one under way survives a rise of up to
    // maxRiseSpeed.
    if (shouldStop() || !outranksActiveAction() || velocity.y > 0.0f) {
        return;
    }
    // He may drift away from the wall, but more slowly than the press can counter: at a walk speed
    // of 5 that is 0.9. The right wall wins if both would do.
    const bool onRight = velocity.x > -pressSpeed() && clingsTo(false);
    if (onRight || (velocity.x < pressSpeed() && clingsTo(true))) {
        isLeft_ = !onRight;
        character->forcedSetCurrentAction(*this);
    }
}

void KXCharacter2WallSlideAction::doActionForced() {
    controller().look(!isLeft_);
    animController().setCurrentGroup(animGroup);
    startTime_ = engine::time::now();
}

bool KXCharacter2WallSlideAction::update() {
    const bool stopped = shouldStop();
    // The controller is stopped only for these reasons. If the wall ends or he is steered away,
    // his movement carries on.
    if (stopped) {
        controller().stop();
    }
    if (stopped || !clingsTo(isLeft_)) {
        cancel();
        return false;
    }

    constexpr float fastest = KXCharacter::HOLD_VELOCITY_LIMIT;
    const float slip =
        std::min((engine::time::now() - startTime_) / KXCharacter::WALL_HOLD_SPEED_UP_TIME, 1.0f);
    // The limit grows with the square of the time: after half a second it is -5.7 * 0.25 = -1.425,
    // so a fall at -3 is slowed to that. A slower fall is left as it is.
    const float fall = std::max(rb().velocity().y, fastest * slip * slip);
    // The press grows with the fall but keeps at least a fifth, so that he stays on the wall at
    // the start, when he hardly falls.
    const float press = pressSpeed() * engine::clamp(fall / fastest, leastPressShare, 1.0f);
    rb().setVelocity({isLeft_ ? -press : press, fall});
    return true;
}

void KXCharacter2WallSlideAction::cancel() {
    disable(restAfterSlide);
}

void KXCharacter2WallSlideAction::describe(engine::TypeBuilder<KXCharacter2WallSlideAction>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("checkWallOffset", &KXCharacter2WallSlideAction::checkWallOffset)
        .field("animGroup", &KXCharacter2WallSlideAction::animGroup)
        .field("walkAction", &KXCharacter2WallSlideAction::walkAction);
}
ENGINE_REGISTER(KXCharacter2WallSlideAction);

}  // namespace quillon
