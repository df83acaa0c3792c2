/*
 * Moves bodies to poses with timed actions, at most one for each body, found by the body's
 * instance id. An input starts a move; each physics step then updates the actions, whose progress
 * callback sets the velocity that brings the body to its next point. On arrival the body stops, or
 * goes on to the pose's autoTarget, after a delay if there is one. While the level settles, moves
 * are replaced by direct placement. Starts and goals are kept in the parent's frame, so a path
 * follows a moving parent.
 */
#include "logic/movers/multiple_pose_mover.hpp"

#include "engine/physics/body.hpp"
#include "game/level/map.hpp"

namespace quillon {

using engine::time::stepLength;

Value PMMoveToPosesMultiple::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::StopAll:
            actions_.stopAllActions();
            // The map holds handles to the actions just stopped, so both are emptied together.
            actionPerRb_.clear();
            setEnabled(false);
            return {};
        case In::SetBody:
            // Moves under way are not affected, because each one carries its own body.
            tracker = payload.asObject<engine::Body>();
            return {};
        case In::GoToPose:
            moveToPose(payload.asInt(), *tracker);
            return {};
        case In::JumpToPose:
            teleportToPose(payload.asInt());
            return {};
        case In::GetPosePosition:
            // A fractional payload is cut, so 1.9 asks for pose 1.
            return engine::toVec3(poses.at(engine::truncateToInt(payload.asFloat())).position) +
                   pos3();
    }
    const int poseCount = static_cast<int>(poses.size());
    // With 3 poses, port 1 sends the current body to pose 1. Port 4 also means pose 1, but first
    // makes the body in the payload the current one.
    if (port >= 0 && port < poseCount) {
        moveToPose(port, *tracker);
    } else if (port >= poseCount && port < MAX_POSE_SLOTS_COUNT) {
        tracker = payload.asObject<engine::Body>();
        moveToPose(port - poseCount, *tracker);
    }
    return {};
}

void PMMoveToPosesMultiple::eachPhysicsStep() {
    // The node switches itself off in the step after the last action has ended; schedule switches
    // it on again.
    if (actions_.count() == 0) {
        setEnabled(false);
        return;
    }
    actions_.Update(stepLength);
    // Fired after the update, so listeners find the velocities of this step already set.
    fireTrigger(Out::Stepped);
}

void PMMoveToPosesMultiple::moveToPose(int index, engine::Body& body) {
    if (settlesAt(index, body)) {
        // As for one body: a pose that goes on by itself leads on at once, until it comes round.
        const SettledChain<std::pair<int, int>>::Link link(settledChain_,
                                                           {body.instanceId(), index});
        // Clears what an earlier move left behind; otherwise the body would drift away from the
        // pose it is put at.
        body.setVelocity({});
        body.setAngularVelocity(0);
        placeAtPose(index, body);
        return;
    }
    // The move keeps the id beside the body because the body may be destroyed on the way, and its
    // entry in the map must still be found.
    const Move move{.body = body,
                    .bodyId = body.instanceId(),
                    .start = parent ? parent->localPoint(body.position()) : body.position(),
                    .startRotation = body.rotation() - parentRotation(),
                    .goal = poses.at(index)};
    schedule(move.bodyId, period, bind([this, move](float progress) { advance(move, progress); }),
             bind([this, move] { arrive(move); }));
}

void PMMoveToPosesMultiple::advance(const Move& move, float progress) {
    if (!move.body) {
        finishAction(move.bodyId);
        return;
    }
    engine::Body& body = *move.body;
    if (!body.simulated()) {
        // Takes one step off the action's clock, so that a body that is not simulated does not use
        // up its travel time.
        actionPerRb_.at(move.bodyId)->currentTime -= stepLength;
        return;
    }
    const float eased = AbstractAction::BendProgress(moveType, progress);
    // The mix is not clamped, so an easing curve may overshoot: from 0 to 10, an eased value of
    // 1.1 gives 11.
    const Vec2 point = toWorld(engine::lerpUnclamped(move.start, move.goal.position + pos, eased));
    // This speed covers the remaining distance in exactly one step: 0.1 units at a step of 0.02
    // gives 5.
    body.setVelocity((point - body.position()) / stepLength);
    if (rotationEnabled) {
        // Angles are mixed as plain numbers, so going from 350 to 10 turns back through 340
        // degrees and not forward through 20.
        const float rotation =
            engine::lerpUnclamped(move.startRotation, move.goal.rotation, eased) + parentRotation();
        body.setAngularVelocity((rotation - body.rotation()) / stepLength);
    }
}

void PMMoveToPosesMultiple::arrive(const Move& move) {
    // Has to come before goOnFrom, which may store a new action under the same id; erasing
    // afterwards would lose that one.
    actionPerRb_.erase(move.bodyId);
    if (!move.body) {
        return;
    }
    if (move.goal.autoTarget >= 0) {
        goOnFrom(move.goal, *move.body);  // It keeps its velocity while it waits.
        return;
    }
    // The last step's velocity would otherwise carry the body past the pose.
    move.body->setVelocity({});
    if (rotationEnabled) {
        move.body->setAngularVelocity(0);
    }
}

bool PMMoveToPosesMultiple::settlesAt(int index, const engine::Body& body) const {
    return settledChain_.hurries({body.instanceId(), index});
}

void PMMoveToPosesMultiple::goOnFrom(const Pose& pose, engine::Body& body) {
    // A delay shorter than one physics step counts as none, and so does any delay while the level
    // settles.
    if (pose.delay < stepLength || settlesAt(pose.autoTarget, body)) {
        moveToPose(pose.autoTarget, body);
        return;
    }
    const int bodyId = body.instanceId();
    // The wait is an action without a progress callback. It takes the body's place in the map, so
    // a new move for that body cancels the wait.
    schedule(bodyId, pose.delay, nullptr,
             bind([this, next = pose.autoTarget, waiting = Ref(body), bodyId] {
                 actionPerRb_.erase(bodyId);
                 if (waiting) {
                     moveToPose(next, *waiting);
                 }
             }));
}

void PMMoveToPosesMultiple::teleportToPose(int index) {
    placeAtPose(index, *tracker);
}

void PMMoveToPosesMultiple::placeAtPose(int index, engine::Body& body) {
    const Pose& pose = poses.at(index);
    // A move still running would pull the body away from the pose again in the next step.
    finishAction(body.instanceId());
    body.transform().setPosition2D(toWorld(pose.position + pos));
    if (rotationEnabled) {
        body.transform().setEulerAngles({0, 0, pose.rotation});
    }
    if (pose.autoTarget >= 0) {
        goOnFrom(pose, body);
    }
}

void PMMoveToPosesMultiple::finishAction(int bodyId) {
    // An id without an action yields an empty node, and nothing happens.
    if (const auto running = actionPerRb_.extract(bodyId)) {
        running.mapped()->stop();
    }
}

void PMMoveToPosesMultiple::schedule(int bodyId, float seconds, Callback<void(float)> progress,
                                     Callback<> finish) {
    // Storing the new handle alone would leave the old action running, with two of them steering
    // one body.
    finishAction(bodyId);
    setEnabled(true);
    actionPerRb_[bodyId] = actions_.doTimedAction(seconds, std::move(progress), std::move(finish));
}

Vec2 PMMoveToPosesMultiple::toWorld(Vec2 point) const {
    return parent ? parent->worldPoint(point) : point;
}

float PMMoveToPosesMultiple::parentRotation() const {
    return parent ? parent->rotation() : 0;
}

engine::Transform& PMMoveToPosesMultiple::getParentTransfom(const KXMap& map) const {
    return getTransformForEditor(&map);
}

void PMMoveToPosesMultiple::setParent(const KXMapElements* root, engine::Transform* space) {
    keepingWorldPlacement(root, [&] { setTransformForEditor(root, space); });
}

engine::Transform& PMMoveToPosesMultiple::getTransformForEditor(const KXMapElements* root) const {
    return parent ? parent->transform() : PoseModifier::getTransformForEditor(root);
}

void PMMoveToPosesMultiple::setTransformForEditor(const KXMapElements*, engine::Transform* space) {
    // Only a transform that carries a body can be the parent. With any other, or with null, the
    // poses are taken as world positions.
    parent = space ? space->component<engine::Body>() : nullptr;
}

void PMMoveToPosesMultiple::describe(engine::TypeBuilder<PMMoveToPosesMultiple>& type) {
    type.base<PoseModifier>()
        .field("tracker", &PMMoveToPosesMultiple::tracker)
        .field("parent", &PMMoveToPosesMultiple::parent);
}
ENGINE_REGISTER(PMMoveToPosesMultiple);

}  // namespace quillon
