/*
 * Moves things to a point on request: one node throws a body or a transform along an arc, and the
 * other puts the hero at its own place. Inputs set the target and the time, and JumpTo then builds
 * the arc and a timed action that follows it. A body is steered through its velocity and a
 * transform by its position, and a body wins if both are set. Each throw keeps its own target and
 * arc, so later inputs affect only later throws.
 */
#include "level_objects/scripted/jump_node.hpp"

#include "characters/player/player.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/physics.hpp"
#include "foundation/actions/tweens.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"

namespace quillon {

void NVMapJump::init(KXMap& map) {
    map_ = map;
}

Value NVMapJump::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::SetTransform:
            trTarget = payload.asObject<engine::Transform>();
            break;
        case In::JumpTo:
            jumpTo(payload.asVector());
            break;
        case In::PutAt:
            if (rbMode()) {
                rbTarget->setPosition(payload.asVector());
            } else if (trTarget) {
                trTarget->setPosition(payload.asVector());
            }
            break;
        case In::StopAll:
            // Emptying the list before the first stop keeps the loop sound even if stopping a jump
            // leads to a change in `jumps_`. Jumps thrown while keepInstancesOffJumps was off
            // aren't in the list and go on.
            for (const auto& jump : std::exchange(jumps_, {})) {
                jump->stop();
            }
            break;
        case In::SetJumpTime:
            jumpTime = payload.asFloat();
            break;
        case In::SetBody:
            rbTarget = payload.asObject<engine::Body>();
            break;
    }
    return {};
}

void NVMapJump::jumpTo(Vec3 point) {
    if (!rbMode() && !trTarget) {
        return;
    }
    const Vec3 gravity = engine::toVec3(engine::physics::gravity() * gravityScale);
    const NVActionManager::Handle jump =
        rbMode() ? throwBody(point, gravity) : throwTransform(point, gravity);
    // Captures the body of this throw, since SetBody may have changed rbTarget by the time it
    // lands.
    jump->onFinish = bind([this, point, body = rbTarget] {
        if (body) {
            // The body still has the velocity of its last step, which would carry it past the
            // point.
            body->setVelocity({});
        }
        fireTrigger(Out::Landed, point);
    });
    if (keepInstancesOffJumps) {
        // Finished jumps are dropped here, so the list doesn't grow with each throw.
        std::erase_if(jumps_, [](const auto& earlier) { return earlier->isFinished(); });
        jumps_.push_back(jump);
    }
}

NVActionManager::Handle NVMapJump::throwBody(Vec3 point, Vec3 gravity) {
    const JumpArc arc{engine::toVec3(rbTarget->position()), point, gravity, jumpTime};
    return map_->addAction(jumpTime, rbTarget->bind([arc, body = rbTarget](float progress) {
        // Picks the velocity that covers the gap to the arc within one step: 0.1 units behind,
        // with a step of 0.02 s, gives 5 units a second. The gap is measured from where the body
        // really is, so a knock off the arc is made up by the following calls.
        body->setVelocity((Vec2(arc.at(progress)) - body->position()) / engine::time::stepLength);
    }));
}

NVActionManager::Handle NVMapJump::throwTransform(Vec3 point, Vec3 gravity) {
    const JumpArc arc{trTarget->position(), point, gravity, jumpTime};
    return map_->addActionOnNormalUpdate(jumpTime,
                                         trTarget->bind([arc, moved = trTarget](float progress) {
                                             moved->setPosition(arc.at(progress));
                                         }));
}

void NVMapJump::describe(engine::TypeBuilder<NVMapJump>& type) {
    type.base<KXModifierPos>()
        .field("trTarget", &NVMapJump::trTarget)
        .field("rbTarget", &NVMapJump::rbTarget)
        .field("jumpTime", &NVMapJump::jumpTime)
        .field("keepInstancesOffJumps", &NVMapJump::keepInstancesOffJumps)
        .field("gravityScale", &NVMapJump::gravityScale);
}
ENGINE_REGISTER(NVMapJump);

Value KXMapMoveCharacter::handleInput(int port, const Value&) {
    if (static_cast<In>(port) == In::Move) {
        KXCharacter2& hero = *KXLevelContext::Shared()->CurrentMap()->character;
        hero.setLocation(pos3());
        hero.setRotation(rot);
        // Without these, a walk or climb begun earlier could go on from the new place.
        hero.cancelWalk();
        hero.cancelClimb();
    }
    return {};
}
ENGINE_REGISTER(KXMapMoveCharacter);

}  // namespace quillon
