/*
 * Drives three kinds of flying or climbing enemy by forces on their bodies. The follower and the
 * spider move through a shared helper that reuses the walking force in any direction, while the
 * sleeper changes only its gravity scale. Each update returns whether the action goes on. The
 * first two depend on the character's target, which their detectors are run to look for; the
 * spider keeps its own list, fed through its ports.
 */
#include "enemies/brains/airborne_brains.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/controller.hpp"
#include "characters/walk_force.hpp"
#include "characters/walking_character.hpp"
#include "engine/physics/all.hpp"
#include "physics/body_extension.hpp"

namespace quillon {

namespace {

/// Walks through the air, as if on ground that ran along `direction`.
void pushAlong(const NVWalkingGameCharacter& flyer, Vec2 direction, float effort = 1.0f) {
    // The ground normal handed over is the direction turned a quarter left, so (1, 0) gives (0,
    // 1). The direction should have length 1. Effort scales the force and leaves the speed aimed
    // for as it is.
    engine::Body& body = flyer.controller->rb();
    NVWalkForceCalculations::AddForceToTarget(body, flyer.walkSpeed, {},
                                              flyer.controller->walkForce * effort, 1.0f,
                                              {-direction.y, direction.x}, {}, nullptr, false);
}

}  // namespace

bool NVFloatingFollowerAI::doAction() {
    if (!character->Target()) {
        return false;
    }
    animController().setCurrentGroup(animGroup);
    return true;
}

bool NVFloatingFollowerAI::update() {
    if (!character->Target()) {
        return false;
    }
    const Vec2 toHead = character->Target()->top() - character->center();
    // Within range it attacks and isn't pushed in that step. Without an attack it just keeps
    // flying.
    if (attack && glm::length(toHead) < attackDistance) {
        attack->doActionForced();
    } else {
        // While below the head it climbs straight up, and heads for the target only from above: an
        // offset of (3, 1) gives (0, 1), but (3, -1) gives the slanting way down.
        pushAlong(*character, toHead.y > 0.0f ? Vec2(0.0f, 1.0f) : engine::normalized(toHead));
    }
    character->look(rb().velocity().x);
    // Runs last, so what it finds counts from the next step.
    detector->doAction();
    return true;
}

void NVFloatingFollowerAI::describe(engine::TypeBuilder<NVFloatingFollowerAI>& type) {
    type.base<NVWalkingCharacterAction>()
        .field("attack", &NVFloatingFollowerAI::attack)
        .field("detector", &NVFloatingFollowerAI::detector)
        .field("animGroup", &NVFloatingFollowerAI::animGroup)
        .field("attackDistance", &NVFloatingFollowerAI::attackDistance);
}
ENGINE_REGISTER(NVFloatingFollowerAI);

bool NVWCFloatingSleeper::doAction() {
    if (character->Target()) {
        return false;
    }
    // Too high above ground the action still becomes active and watches for a target, but
    // animation and gravity stay as they were.
    if (engine::physics::raycast(character->tr().position(), {0.0f, -1.0f}, maxGroundDistance,
                                 groundLayerMask)) {
        animController().setCurrentGroup(sleepAnimGroup);
        swapGravity();
    }
    return true;
}

bool NVWCFloatingSleeper::update() {
    targetDetector->doAction();
    if (!character->Target()) {
        return true;
    }
    // Ending by itself has to restore the gravity just as an interruption does.
    cancel();
    return false;
}

void NVWCFloatingSleeper::cancel() {
    // Without this check, a call when it never fell asleep, or a second call, would put the
    // sleeping scale on a waking body.
    if (swapped_) {
        swapGravity();
    }
}

void NVWCFloatingSleeper::swapGravity() {
    // Body and field trade values, so the same call undoes itself: a body at 0 and a field at 1
    // become 1 and 0, then 0 and 1 again.
    rb().setGravityScale(std::exchange(sleepGravityScale, rb().gravityScale()));
    swapped_ = !swapped_;
}

void NVWCFloatingSleeper::describe(engine::TypeBuilder<NVWCFloatingSleeper>& type) {
    type.base<NVWalkingCharacterAction>()
        .field("sleepGravityScale", &NVWCFloatingSleeper::sleepGravityScale)
        .field("sleepAnimGroup", &NVWCFloatingSleeper::sleepAnimGroup)
        .field("targetDetector", &NVWCFloatingSleeper::targetDetector)
        .field("groundLayerMask", &NVWCFloatingSleeper::groundLayerMask)
        .field("maxGroundDistance", &NVWCFloatingSleeper::maxGroundDistance);
}
ENGINE_REGISTER(NVWCFloatingSleeper);

bool NVWCWebSpider::update() {
    // Null references have to go before front is used below.
    std::erase_if(targets, [](const engine::Body* body) { return !body; });
    if (targets.empty()) {
        return crawlTo(nestPos_);
    }
    // The result is ignored, so the spider stays active on reaching its prey. Only arriving at the
    // nest ends the action.
    crawlTo(targets.front()->worldCenterOfMass());
    return true;
}

Value NVWCWebSpider::handleInput(int port, const Value& payload) {
    switch (In{port}) {
        case In::ClearWeb:
            webColliders.clear();
            break;
        case In::Entered:
            // One entry for each collider that enters. A body with two colliders is listed twice,
            // and Left removes one entry, so it stays a target until both are out.
            targets.push_back(payload.asObject<engine::Collider>()->body());
            break;
        case In::Left: {
            const Ref<engine::Body> gone = payload.asObject<engine::Collider>()->body();
            const auto found = std::find(targets.begin(), targets.end(), gone);
            if (found != targets.end()) {
                targets.erase(found);
            }
            break;
        }
        default:
            webColliders.push_back(payload.asObject<engine::Collider>());
    }
    return {};
}

void NVWCWebSpider::whenStarted() {
    nestPos_ = rb().position();
}

bool NVWCWebSpider::crawlTo(Vec2 point) const {
    const Vec2 way = point - rb().position();
    // Two frames of travel count as arrived, which keeps it from swinging back and forth over the
    // point. At walkSpeed 3 and a frame of 0.02 that is 0.12.
    if (glm::length(way) < character->walkSpeed * 2.0f * engine::time::delta()) {
        rb().setVelocity({});
        return false;
    }
    // The angle that turns the body's own up axis toward the point: a way of (1, 0) gives a
    // quarter turn clockwise.
    const float error =
        PhysicsExtension::addCorrectAngleTorque(rb(), torque, std::atan2(-way.x, way.y));
    // Pushes along the body's up axis, and less the worse it is aimed: in full at no error, half
    // at 45 degrees, not at all from 90, where it only turns.
    if (const float aim = 1.0f - std::abs(error) / (engine::pi / 2.0f); aim > 0.0f) {
        pushAlong(*character, rb().worldVector({0.0f, 1.0f}), aim);
    }
    return true;
}

void NVWCWebSpider::describe(engine::TypeBuilder<NVWCWebSpider>& type) {
    // The targets and web colliders are left out because they come in through the ports.
    type.base<NVWalkingCharacterAction>().field("torque", &NVWCWebSpider::torque);
}
ENGINE_REGISTER(NVWCWebSpider);

}  // namespace quillon
