/*
 * Moves a body along curves by counting seconds, and stores such curves as named presets. Taking a
 * body either puts it at the path's start or anchors the path to the body; a start then enables
 * the physics steps. Each step changes time_, wraps it when looping, and turns time_ / period_
 * into a velocity or a placement. Reaching an end disables the stepping and fires the end outputs.
 * Rotations here are in degrees, and both position and rotation are offsets from pos and
 * relativeRot.
 */
#include "logic/movers/timed_path_tracker.hpp"

#include "engine/physics/body.hpp"
#include "engine/runtime/runtime.hpp"
#include "foundation/actions/settling.hpp"
#include "foundation/scene/extensions.hpp"

namespace quillon {

Value SplineTracker::handleInput(int port, const Value& payload) {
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
    }
    return {};
}

void SplineTracker::takeBody(Ref<engine::Body> body) {
    tracker = body;
    if (selfCentered) {
        setTrackerValuesForKinematic(0, true);
    } else {
        // The curves become offsets from where the body is now: with the body at (3, 1), a curve
        // point of (0, 2) means (3, 3).
        pos = body->position();
        relativeRot = body->rotation();
    }
    body->setVelocity({});
    if (autoTrigger) {
        startMovement(Direction::GoingUP);
    }
}

void SplineTracker::startMovement(Direction way) {
    direction_ = way;
    time_ = engine::clamp(time_, 0.0f, period_);
    // The length is taken over at a start, so a periodMeter changed during a run counts from the
    // next one.
    period_ = periodMeter;
    tracker->setKinematic(kinematic);
    tracker->setFreezeRotation(!rotEnabled);
    setEnabled(true);
    // A loop has no end to jump to. Otherwise the body is placed directly, so the update within
    // arrive finds it already there. The node has to be enabled before this, as arrive disables it
    // again.
    if (!loop && Settling::hurries(this)) {
        const Settling::Ending ending(this);
        const bool up = way == Direction::GoingUP;
        time_ = up ? period_ : 0;
        setTrackerValuesForKinematic(up ? 1 : 0, true);
        arrive(up);
    }
}

void SplineTracker::eachPhysicsStep() {
    if (direction_ == Direction::Idle) {
        setEnabled(false);
        return;
    }
    const bool up = direction_ == Direction::GoingUP;
    const float sign = up ? 1 : -1;
    // A lambda, because it is asked again after the wrap has changed time_.
    const auto isPastEnd = [&] { return up ? time_ >= period_ : time_ < 0; };
    time_ += sign * engine::time::delta();
    if (loop && isPastEnd()) {
        // Keeps the overshoot: with a period of 4, 4.01 going up becomes 0.01 and -0.01 going down
        // becomes 3.99.
        time_ -= sign * period_;
    }
    if (!isPastEnd()) {
        updateTrackerWithRate(time_ / period_);
        return;
    }
    arrive(up);
}

void SplineTracker::arrive(bool up) {
    setEnabled(false);  // So that one that waits at its end reports that once.
    finishMovement(up ? 1 : 0);
    // In this mode time_ returns to 0 whichever end was reached, so the next run up starts from
    // the beginning. Other modes keep time and direction.
    if (mode == Mode::Normal) {
        time_ = 0;
        direction_ = Direction::Idle;
    }
}

// The body is left kinematic with its rotation frozen until startMovement sets both again. Its
// velocity is cleared only after the outputs have been fired.
void SplineTracker::finishMovement(float rate) {
    updateTrackerWithRate(rate);
    tracker->setKinematic(true);
    tracker->setFreezeRotation(true);
    fireTrigger(Out::FinishedBody, tracker);
    fireTrigger(Out::Finished, this);
    tracker->setVelocity({});
}

void SplineTracker::updateTrackerWithRate(float rate) {
    const float seconds = engine::time::delta();
    // With no time passing there is nothing to divide by, so even a body that is not kinematic
    // goes the other way.
    if (kinematic || seconds <= 0) {
        setTrackerValuesForKinematic(rate, false);
        return;
    }
    // Covers the gap in one step: 0.1 units in 0.02 s gives a velocity of 5.
    tracker->setVelocity((curvePoint(rate) + pos - tracker->position()) / seconds);
    if (rotEnabled) {
        const float turn = rotationCurve.evaluate(rate) + relativeRot - tracker->rotation();
        tracker->setAngularVelocity(turn / seconds);
    }
}

// `direct` places the body at once, as when it is taken or a run is hurried; otherwise a playing
// game moves it by velocity. The rotation is set outright in each case.
void SplineTracker::setTrackerValuesForKinematic(float rate, bool direct) {
    engine::Transform& moved = tracker->transform();
    const Vec2 point = curvePoint(rate) + pos;
    const float seconds = engine::time::delta();
    if (direct || !engine::isPlaying()) {
        moved.setLocalPosition(engine::toVec3(point));
    } else if (seconds > 0) {
        tracker->setVelocity((point - Vec2(moved.localPosition())) / seconds);
    } else {
        // No speed takes it there while time stands still, as when a level is put back behind
        // its curtain: it is put there, at rest.
        moved.setLocalPosition(engine::toVec3(point));
        tracker->setVelocity({});
        tracker->setAngularVelocity(0);
    }
    if (rotEnabled) {
        const float degrees = rotationCurve.evaluate(rate) + relativeRot;
        // The transform takes radians and the body degrees, so the same angle is given to both.
        OrvexExtensionMethods::setZAngle(moved, degrees * engine::radiansPerDegree);
        tracker->setRotation(degrees);
    }
}

void SplineTracker::addKeyframeForProgress(float rate) {
    // Undoes the shift by pos, so evaluating the path at this rate leads back to the body. Both
    // position curves must exist, or `at` throws.
    const Vec2 point = tracker->position() - pos;
    addKey(posCurves.at(0).curve, rate, point.x);
    addKey(posCurves.at(1).curve, rate, point.y);
    if (rotEnabled) {
        addKey(rotationCurve, rate, tracker->rotation());
    }
}

// Gives the same payloads as finishMovement: the body for FinishedBody, the node itself for other
// ports.
Value SplineTracker::triggerOutputForEditor(int port) {
    return static_cast<Out>(port) == Out::FinishedBody ? Value(tracker) : Value(this);
}

void SplineTracker::describe(engine::TypeBuilder<SplineTracker>& type) {
    type.base<PathModifier>()
        .field("periodMeter", &SplineTracker::periodMeter)
        .field("loop", &SplineTracker::loop)
        .field("autoTrigger", &SplineTracker::autoTrigger)
        .field("kinematic", &SplineTracker::kinematic)
        .field("mode", &SplineTracker::mode)
        .field("selfCentered", &SplineTracker::selfCentered)
        .field("tracker", &SplineTracker::tracker)
        .field("relativeRot", &SplineTracker::relativeRot);
}
ENGINE_REGISTER(SplineTracker);

// Copies the curves, so later edits to the tracker leave the preset alone. A field added here also
// needs a line in setPropertiesOf and in describe.
SplineTrackerCash::SplineData::SplineData(const SplineTracker& tracker, std::string name)
    : name(std::move(name)),
      periodMeter(tracker.periodMeter),
      posCurves(tracker.posCurves),
      rotationCurve(tracker.rotationCurve),
      rotEnabled(tracker.rotEnabled),
      loop(tracker.loop) {}

// Placement, mode and triggers stay the tracker's own. On a running tracker the curves change at
// once, but the period waits for the next start.
void SplineTrackerCash::SplineData::setPropertiesOf(SplineTracker& tracker) const {
    tracker.periodMeter = periodMeter;
    tracker.posCurves = posCurves;
    tracker.rotationCurve = rotationCurve;
    tracker.rotEnabled = rotEnabled;
    tracker.loop = loop;
}

void SplineTrackerCash::SplineData::describe(engine::TypeBuilder<SplineData>& type) {
    type.field("name", &SplineData::name)
        .field("periodMeter", &SplineData::periodMeter)
        .field("posCurves", &SplineData::posCurves)
        .field("rotationCurve", &SplineData::rotationCurve)
        .field("rotEnabled", &SplineData::rotEnabled)
        .field("loop", &SplineData::loop);
}

Ref<SplineTrackerCash> SplineTrackerCash::Shared() {
    // Bound by reference, so the load fills the shared slot and later calls reuse it. If the load
    // gives null, the next call tries again.
    auto& library = engine::shared<Ref<SplineTrackerCash>>();
    if (!library) {
        library = engine::load<SplineTrackerCash>(RESOURCE_PATH);
    }
    return library;
}

void SplineTrackerCash::describe(engine::TypeBuilder<SplineTrackerCash>& type) {
    type.field("datas", &SplineTrackerCash::datas);
}
ENGINE_REGISTER(SplineTrackerCash);

}  // namespace quillon
