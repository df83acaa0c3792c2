/*
 * Looks for a ledge ahead of a walking hero on each physics step and, on finding one, brakes him
 * and claims the action. update() then holds the action while he has ground under him and renews
 * lastActiveTime_. That time drives _active(), which raises or lowers the priority and keeps the
 * search from starting again until shortly after the action ends.
 */
#include "characters/player/cliff_handler.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/player/player_rules.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/all.hpp"
#include "game/tuning/game_values.hpp"
#include "physics/movers/base_mover.hpp"

namespace quillon {

namespace {

constexpr float lingerTime = 0.2f;
constexpr float farProbeFactor = 1.8f;
constexpr float probeDepth = 5.0f;
constexpr float brakingShare = 0.8f;

}  // namespace

bool KXCharacter2CliffHandler::_active() const {
    return engine::time::now() <= lastActiveTime_ + lingerTime;
}

void KXCharacter2CliffHandler::eachPhysicsStep() {
    if (KXGameValues::Shared()->controlType != KXGameValues::ControlType::Mushroom) {
        // This also stops the later steps, so the handler stays off until something enables it
        // again.
        setEnabled(false);
        return;
    }
    if (!feet().onGround() || !controller().walking() || _active() || !outranksActiveAction()) {
        return;
    }
    const float side = controller().currentWalkSpeed() > 0.0f ? 1.0f : -1.0f;
    // isCliff() comes first and already turns and brakes him, even if handleAction() then refuses.
    if (isCliff(side * KXCharacter::CLIFF_CHECK_OFFSET) && handleAction()) {
        animController().setCurrentGroup(cliffAnimGroup);
    }
}

bool KXCharacter2CliffHandler::isCliff(float xOffset) {
    const Vec2 center = character->center();
    // Both probes must miss, so a gap narrow enough for the far one to land beyond it is no cliff.
    // An offset of 0.5 probes at 0.5 and 0.9.
    if (!notHitsGround(center, xOffset) || !notHitsGround(center, farProbeFactor * xOffset)) {
        return false;
    }
    controller().look(xOffset > 0.0f);
    const Ref<engine::Body> ground = feet().GroundBody();
    // Braking is relative to the ground, so he isn't dragged off a moving platform. At 4 on ground
    // moving at 1, his own speed is 3; 2.4 is taken off and 1.6 remains.
    const float ownSpeed = rb().velocity().x - (ground ? ground->velocityAt(center).x : 0.0f);
    rb().setVelocity(rb().velocity() - Vec2(brakingShare * ownSpeed, 0.0f));
    return true;
}

bool KXCharacter2CliffHandler::notHitsGround(Vec2 point, float xOffset) const {
    const engine::RayHit hit = engine::physics::raycast(point + Vec2(xOffset, 0.0f), {0.0f, -1.0f},
                                                        probeDepth, KXCharacter::WalkableLayerMask);
    // A surface too steep to stand on counts as no ground, as does one deeper than the probe
    // reaches.
    return !hit || hit.normal.y < feet().minGroundNormalY;
}

bool KXCharacter2CliffHandler::update() {
    if (!feet().onGround()) {
        animController().setCurrentGroup(anim_groups::idle);
        return false;
    }
    lastActiveTime_ = engine::time::now();
    return true;
}

void KXCharacter2CliffHandler::describe(engine::TypeBuilder<KXCharacter2CliffHandler>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("priorityAfterActivated", &KXCharacter2CliffHandler::priorityAfterActivated)
        .field("cliffAnimGroup", &KXCharacter2CliffHandler::cliffAnimGroup);
}
ENGINE_REGISTER(KXCharacter2CliffHandler);

}  // namespace quillon
