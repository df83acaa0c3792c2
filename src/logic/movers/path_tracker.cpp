/*
 * Moves a body or a bare transform along a path, or only sends the path's values, while progress
 * runs between 0 and 1. An input or autoTrigger sets the direction and enables the node; physics
 * steps then advance progress and apply it by velocity, by placement or as outputs. Passing 1 or 0
 * leads to passEnd, where the mode decides between another lap and a stop. A stop sets the
 * direction to Idle, and the next step disables the node. Unless the mode only sends values, a
 * body or transform must be given before a start.
 */
#include "logic/movers/path_tracker.hpp"

#include "engine/physics/body.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/actions/settling.hpp"
#include "foundation/maths/mathf2.hpp"
#include "foundation/scene/extensions.hpp"

namespace quillon {

using engine::time::stepLength;

Value SplineTracker2::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::SetBody:
            takeBody(payload.asObject<engine::Body>());
            break;
        case In::GoUp:
            startMovement(Direction::GoingUP);
            break;
        case In::GoDown:
            startMovement(Direction::GoingDown);
            break;
        case In::Stop:
            direction = Direction::Idle;
            finishMovement(progress);
            break;
        case In::SetTransform:
            takeTransform(payload.asObject<engine::Transform>());
            break;
        case In::SetPeriod:
            period = payload.asFloat();
            break;
        case In::Refresh:
            if (!enabled()) {
                moveWhileStopped();
            }
            break;
        case In::FinishIfIdle:
            if (direction == Direction::Idle) {
                finishMovement(progress);
            }
            break;
        case In::SetProgress:
            // During a run the value is taken unclamped and the next step goes on from it, so 1.5
            // on the way up passes the end. At rest it is clamped and applied now.
            progress = payload.asFloat();
            if (!enabled()) {
                progress = engine::clamp01(progress);
                moveWhileStopped();
            }
            break;
        case In::Release:
            // Unlike Stop, this fires no end outputs and leaves the body where it is, no longer
            // kinematic.
            direction = Direction::Idle;
            tracker_->setKinematic(false);
            break;
        case In::Reanchor:
            // Shifts the path and keeps progress: with the body at (5, 2) and its path point at
            // (3, 2), pos moves by (2, 0).
            pos += tracker_->position() - evaluatePosByTimeRate(progress);
            break;
    }
    return {};
}

void SplineTracker2::setTracker(Ref<engine::Body> body) {
    tracker_ = body;
    trackerTr_ = body ? &body->transform() : nullptr;
}

bool SplineTracker2::isBodyEnabled() const {
    return trackerTr_ && (!tracker_ || tracker_->simulated());
}

std::string SplineTracker2::ToString() const {
    return fmt::format("{} ({:.1f}, {:.1f})", BaseSplineTracker::ToString(), pos.x, pos.y);
}

void SplineTracker2::takeBody(Ref<engine::Body> body) {
    setTracker(body);
    if (!calculateParentInEditor && parent) {
        // pos is in the level's space in this case, and has to be in the parent's before
        // placeDirectly evaluates the path with it.
        pos = parent->inverseTransformPoint(engine::toVec3(pos));
    }
    placeDirectly(progress);
    body->setVelocity({});
    if (autoTrigger) {
        startMovement(Direction::GoingUP);
    }
}

void SplineTracker2::takeTransform(Ref<engine::Transform> moved) {
    tracker_ = nullptr;
    trackerTr_ = moved;
    // A new transform starts from 0, whereas a new body is put at the progress already reached.
    progress = 0;
    placeDirectly(0);
    if (autoTrigger) {
        startMovement(Direction::GoingUP);
    }
}

void SplineTracker2::startMovement(Direction way) {
    direction = way;
    setEnabled(true);
    // The whole run happens within this call: progress jumps to the end and passEnd acts as for a
    // last step. `ending` stays in scope until the outputs have been fired.
    if (reachesAnEnd() && Settling::hurries(this)) {
        const Settling::Ending ending(this);
        stopRoutine(haltRoutine_);
        const float end = way == Direction::GoingUP ? 1 : 0;
        progress = end;
        passEnd(end);
        return;
    }
    if (hasPositionOutput()) {
        firePositionOutput(progress);
        return;
    }
    // A halt still pending from a move at rest would clear this run's velocity.
    stopRoutine(haltRoutine_);
    if (tracker_) {
        tracker_->setKinematic(kinematic);
        tracker_->setVelocity({});
    }
    placeDirectly(progress);
}

bool SplineTracker2::reachesAnEnd() const {
    const Mode rule = SimpleMode();
    return (rule == Normal || rule == ResetOnFinish || rule == TeleportOnFinish) &&
           direction != Direction::Idle && (hasPositionOutput() || isBodyEnabled());
}

void SplineTracker2::eachPhysicsStep() {
    if (direction == Direction::Idle) {
        setEnabled(false);
        return;
    }
    // Progress waits while the body is not simulated, and goes on from the same place afterwards.
    if (!hasPositionOutput() && !isBodyEnabled()) {
        return;
    }
    const bool up = direction == Direction::GoingUP;
    // With a period of 4 and a step of 0.02 s, progress changes by 0.005 a step. Exactly 1 or 0 is
    // still on the path; only a value beyond it passes the end.
    progress += (up ? stepLength : -stepLength) / period;
    if (up ? progress > 1 : progress < 0) {
        passEnd(up ? 1 : 0);
    } else if (hasPositionOutput()) {
        firePositionOutput(progress);
    } else {
        updateTrackerWithRate(progress);
    }
}

void SplineTracker2::passEnd(float end) {
    const float start = 1 - end;
    const auto shiftPathToItsEnd = [&] {
        // On a path from (0, 0) to (10, 0), a lap up moves pos by (10, 0) and a lap down by (-10,
        // 0).
        pos += evaluatePosByTimeRate(end) - evaluatePosByTimeRate(start);
    };
    switch (const Mode rule = SimpleMode()) {
        case ContinuousLoop:
            shiftPathToItsEnd();
            [[fallthrough]];
        case Loop:
            // Keeps the overshoot, so laps lose no time: 1.003 going up becomes 0.003, and -0.003
            // going down becomes 0.997.
            progress += start - end;
            break;
        case ResetOnFinish:
        case TeleportOnFinish:
            progress = start;
            [[fallthrough]];
        case Normal:
            finishMovement(end);
            // The shift has to follow finishMovement, which still places the body at the end of
            // the unshifted path.
            if (rule == TeleportOnFinish) {
                shiftPathToItsEnd();
            }
            direction = Direction::Idle;
            break;
        default:
            break;
    }
}

// Puts the body exactly at `at`, since the last step may have overshot, and leaves it kinematic
// and at rest whatever `kinematic` says. In position output mode only the values are sent before
// the two end outputs.
void SplineTracker2::finishMovement(float at) {
    if (hasPositionOutput()) {
        firePositionOutput(at);
    } else if (trackerTr_) {
        placeDirectly(at);
        if (tracker_) {
            tracker_->setKinematic(true);
            tracker_->setVelocity({});
        }
        if (tracker_ && rotEnabled) {
            tracker_->setAngularVelocity(0);
        }
    }
    fireTrigger(Out::FinishedBody, tracker_);
    fireTrigger(Out::Finished, this);
}

void SplineTracker2::moveWhileStopped() {
    // A kinematic body is moved by velocity and would glide on without a later halt. The previous
    // halt is dropped first, or it could cut this move short.
    stopRoutine(haltRoutine_);
    if (tracker_ && tracker_->isKinematic()) {
        haltRoutine_ = startRoutine(haltAfterOneStep());
    }
    updateTrackerWithRate(progress);
}

engine::Routine SplineTracker2::haltAfterOneStep() {
    // Held separately, because tracker_ may be replaced during the wait.
    const Ref<engine::Body> body = tracker_;
    const std::pair before(body->position(), body->rotation());
    co_await engine::nextStep();
    // An input from a contact comes after its step's solve, so the body has yet to move.
    if (body && before == std::pair(body->position(), body->rotation())) {
        co_await engine::nextStep();
    }
    // A body that has been released meanwhile keeps its velocity.
    if (body && body->isKinematic()) {
        body->setVelocity({});
        if (rotEnabled) {
            body->setAngularVelocity(0);
        }
    }
}

void SplineTracker2::updateTrackerWithRate(float rate) {
    if (!kinematic) {
        // The whole gap is covered in one step: 0.1 units in 0.02 s gives a velocity of 5.
        tracker_->setVelocity((evaluatePosByTimeRate(rate) - tracker_->position()) / stepLength);
        if (rotEnabled) {
            const float degrees = evaluateRotByTimeRate(rate) * engine::degreesPerRadian;
            tracker_->setAngularVelocity((degrees - tracker_->rotation()) / stepLength);
        }
    } else if (tracker_ && engine::isPlaying()) {
        driveKinematic(rate);
    } else {
        placeDirectly(rate);
    }
    fireTrigger(Out::Progress, rate);
}

void SplineTracker2::placeDirectly(float rate) {
    trackerTr_->setPosition2D(evaluatePosByTimeRate(rate));
    if (rotEnabled) {
        OrvexExtensionMethods::setZAngle(*trackerTr_, angleAt(rate));
    }
}

void SplineTracker2::driveKinematic(float rate) {
    driveTo(*tracker_, evaluatePosByTimeRate(rate));
    if (rotEnabled) {
        // The angle is converted to the body's degrees, and the difference is normalised before it
        // becomes a speed.
        const float turn = angleAt(rate) * engine::degreesPerRadian - tracker_->rotation();
        tracker_->setAngularVelocity(Mathf2::normalizeDegree(turn) / stepLength);
    }
}

float SplineTracker2::angleAt(float rate) const {
    const bool turnsWithParent = transformRotationForParent && parent;
    return evaluateRotByTimeRate(rate) +
           (turnsWithParent ? OrvexExtensionMethods::getZAngle(*parent) : 0);
}

// The point is that of the curves alone, without pos or parent; z carries the rotation in radians,
// or 0 when rotation is off.
void SplineTracker2::firePositionOutput(float rate) {
    fireTrigger(Out::Progress, rate);
    fireTrigger(Out::CurveValues,
                engine::toVec3(curvePoint(rate), rotEnabled ? evaluateRotByTimeRate(rate) : 0));
}

void SplineTracker2::describe(engine::TypeBuilder<SplineTracker2>& type) {
    type.base<BaseSplineTracker>()
        .field("mode", &SplineTracker2::mode)
        .field("kinematic", &SplineTracker2::kinematic)
        .field("autoTrigger", &SplineTracker2::autoTrigger)
        .field("direction", &SplineTracker2::direction)
        .field("progress", &SplineTracker2::progress);
}
ENGINE_REGISTER(SplineTracker2);

}  // namespace quillon
