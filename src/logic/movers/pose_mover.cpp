/*
 * Moves a body between poses by setting its velocity on physics steps, and lets a graph node
 * control that movement through numbered inputs. The node creates the mover once, hands it poses
 * shifted by pos, and passes inputs on to it. For each move the mover records the body's offset
 * from the target and shrinks it as the time left runs out. On arrival it stops the body, reports
 * the pose and may go on to the next by itself.
 */
#include "logic/movers/pose_mover.hpp"

#include "engine/physics/body.hpp"

namespace quillon {

// Works without a body, in which case only the base's state changes. The rotation is set even when
// rotationEnabled is off.
void QAMoveRigidbody2DToPoses::goToPositionImmediate(int index) {
    if (targetBody) {
        targetBody->setPosition(poses.at(index).position);
        targetBody->setRotation(poses.at(index).rotation);
    }
    QABaseNoUpdate::goToPositionImmediate(index);
}

// Needs a body, and turns it only when rotationEnabled is on.
void QAMoveRigidbody2DToPoses::goToPositionImmediateUsingTransform(int index) {
    targetBody->transform().setPosition2D(poses.at(index).position);
    if (rotationEnabled) {
        targetBody->transform().setEulerAngles({0, 0, poses.at(index).rotation});
    }
    QABaseNoUpdate::goToPositionImmediate(index);
}

void QAMoveRigidbody2DToPoses::eachPhysicsStep() {
    // Checked on every step, so a move waits while the body is missing or not simulated and
    // resumes by itself.
    setPaused(!targetBody || !targetBody->simulated());
    _Update();
}

void QAMoveRigidbody2DToPoses::onStart() {
    // The offset runs from target to body: a body at (2, 0) bound for (10, 0) gives (-8, 0). With
    // a quarter left, update aims at 10 - 8 * 0.25 = 8.
    difPos_ = targetBody->position() - Target().position;
    difRot_ = targetBody->rotation() - Target().rotation;
}

void QAMoveRigidbody2DToPoses::update(float leftProgress) {
    const Vec2 point = Target().position + difPos_ * leftProgress;
    // Measured from where the body really is, so an error of one step is made up in the next.
    targetBody->setVelocity((point - targetBody->position()) / engine::time::stepLength);
    if (rotationEnabled) {
        const float rotation = Target().rotation + difRot_ * leftProgress;
        targetBody->setAngularVelocity((rotation - targetBody->rotation()) /
                                       engine::time::stepLength);
    }
}

void QAMoveRigidbody2DToPoses::onStop() {
    if (targetBody) {
        targetBody->setVelocity({});
        targetBody->setAngularVelocity(0);
    }
    OnStop(target);

    // Read after the callback, so a target changed there decides which pose's autoTarget and delay
    // apply.
    const Pose& pose = Target();
    if (pose.autoTarget < 0) {
        return;
    }
    // Both delays add up: 0.5 and 0.25 wait 0.75 s. A sum shorter than one step starts the next
    // move at once.
    if (const float wait = autoMoveDelay + pose.delay; wait < engine::time::stepLength) {
        goToPosition(pose.autoTarget);
    } else {
        goToPositionWithDelay(pose.autoTarget, wait);
    }
}

void QAMoveRigidbody2DToPoses::Pose::describe(engine::TypeBuilder<Pose>& type) {
    type.field("position", &Pose::position)
        .field("rotation", &Pose::rotation)
        .field("autoTarget", &Pose::autoTarget)
        .field("delay", &Pose::delay);
}

void QAMoveRigidbody2DToPoses::describe(engine::TypeBuilder<QAMoveRigidbody2DToPoses>& type) {
    type.base<QABaseNoUpdate>()
        .field("poses", &QAMoveRigidbody2DToPoses::poses)
        .field("rotationEnabled", &QAMoveRigidbody2DToPoses::rotationEnabled)
        .field("targetBody", &QAMoveRigidbody2DToPoses::targetBody)
        .field("autoMoveDelay", &QAMoveRigidbody2DToPoses::autoMoveDelay);
}
ENGINE_REGISTER(QAMoveRigidbody2DToPoses);

void PoseModifier::describe(engine::TypeBuilder<PoseModifier>& type) {
    type.base<KXModifierPos>()
        .field("poses", &PoseModifier::poses)
        .field("rotationEnabled", &PoseModifier::rotationEnabled)
        .field("period", &PoseModifier::period)
        .field("moveType", &PoseModifier::moveType);
}

Value PMMoveToPoses::handleInput(int port, const Value& payload) {
    // Created on demand, so an input may come before init.
    QAMoveRigidbody2DToPoses& qa = ensureQA();
    switch (static_cast<In>(port)) {
        case In::SetBody:
            qa.targetBody = payload.asObject<engine::Body>();
            if (startIndex >= 0) {
                qa.goToPositionImmediateUsingTransform(startIndex);
            }
            break;
        case In::SetDuration:
            qa.setDuration(payload.asFloat());
            break;
        case In::Halt:
            qa.setEnabled(false);
            break;
        case In::GoToPose:
            qa.goToPosition(payload.asInt());
            break;
        case In::SendPosePosition:
            if (enableOnArriveEvents) {
                // These poses already include pos. The index is truncated, so 2.9 means pose 2,
                // and one outside the list makes `at` throw.
                fireTrigger(Out::PosePosition,
                            qa.poses.at(engine::truncateToInt(payload.asFloat())).position);
            }
            break;
        case In::JumpToPose:
            qa.goToPositionImmediateUsingTransform(engine::truncateToInt(payload.asFloat()));
            break;
        default:
            // Ports 4 to 103 stand for poses 0 to 99, so port 7 goes to pose 3.
            if (port >= STATIC_SLOT_COUNT && port < EXTRA_STATIC_SLOT_START_INDEX) {
                qa.goToPosition(port - STATIC_SLOT_COUNT);
            }
    }
    return {};
}

// The mover gets copies, so changing the node's poses, pos or period afterwards does not reach it.
// The early return also keeps pos from being added twice.
QAMoveRigidbody2DToPoses& PMMoveToPoses::ensureQA() {
    if (qa_) {
        return *qa_;
    }
    qa_ = addComponent<QAMoveRigidbody2DToPoses>();
    qa_->poses = poses;
    for (Pose& pose : qa_->poses) {
        pose.position += pos;
    }
    qa_->autoMoveDelay = autoMoveDelay;
    qa_->rotationEnabled = rotationEnabled;
    qa_->setDuration(period);
    qa_->moveType = static_cast<QABaseNoUpdate::MoveType>(moveType);
    if (enableOnArriveEvents) {
        qa_->OnStop = bind([this](int pose) { fireTrigger(STATIC_SLOT_COUNT + pose, this); });
    }
    return *qa_;
}

void PMMoveToPoses::describe(engine::TypeBuilder<PMMoveToPoses>& type) {
    type.base<PoseModifier>()
        .field("autoMoveDelay", &PMMoveToPoses::autoMoveDelay)
        .field("startIndex", &PMMoveToPoses::startIndex)
        .field("enableOnArriveEvents", &PMMoveToPoses::enableOnArriveEvents);
}
ENGINE_REGISTER(PMMoveToPoses);

}  // namespace quillon
