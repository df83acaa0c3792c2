/*
 * Winds a rope up and pays it out by whole and part pieces. In each physics step eachPhysicsStep()
 * gets a new position from reel(), which asks reelsIn() for the direction, or straight from
 * `limitForce`. The whole part of `position_` is the index of the one kinematic piece, and when it
 * changes handOver() passes that role on. The held piece is then turned upright and slid through
 * the rope's first point.
 */
#include "physics/ropes/rope_winch.hpp"

#include "engine/physics/all.hpp"
#include "foundation/maths/mathf2.hpp"
#include "physics/ropes/rope.hpp"

namespace quillon {

namespace {

constexpr float endMargin = 0.001f;
constexpr float loadSmoothing = 0.05f;
constexpr float reelsClimberBelow = -1.5f;
constexpr float straighteningSpeed = 10.0f;  // Degrees a second.

void hold(engine::Body& piece) {
    piece.setKinematic(true);
    piece.setVelocity({});
    piece.setAngularVelocity(0.0f);
}

}  // namespace

Ref<NVRopeEngine> NVRopeEngine::construct(engine::Transform* parent, NVRope& rope,
                                          engine::HingeJoint* endJoint, int maxPiece,
                                          float velocity, float limitForce,
                                          engine::Body* winchBody) {
    const Ref<NVRopeEngine> winch =
        engine::createObject("engine", parent)->addComponent<NVRopeEngine>();
    winch->transform().setLocalPosition(rope.pieces.at(0).tr->localPosition());
    winch->controlJoint = endJoint;
    winch->rb = winchBody;
    winch->rope = rope;
    winch->maxPiece = maxPiece;
    winch->velocity = velocity;
    winch->limitForce = limitForce;
    return winch;
}

// The position starts at 0, so the first piece is the one to hold.
void NVRopeEngine::whenStarted() {
    hold(*rope->pieces.at(0).rb);
    if (!rb) {
        rb = addComponent<engine::Body>();
        rb->setKinematic(true);
    }
}

void NVRopeEngine::eachPhysicsStep() {
    const int previous = static_cast<int>(position_);
    const float wanted = maxPiece >= 1 ? reel(previous) : limitForce;
    // The margin keeps the whole part a valid index: with 10 pieces the position stops at 9.999,
    // which gives piece 9.
    position_ =
        std::min(std::max(0.0f, wanted), static_cast<float>(rope->pieceCount()) - endMargin);
    // reel() never goes below one margin, so a fully unwound winch stays under this threshold and
    // does not keep waking the rope.
    if (position_ > 2.0f * endMargin) {
        rope->wake();  // Winding moves the whole rope.
    }
    // At 2.4, pieces 0 and 1 are wound up and piece 2 is held, 0.4 of the way through.
    const int active = static_cast<int>(position_);
    if (active != previous) {
        handOver(previous, active);
    }

    engine::Body& piece = *rope->pieces.at(active).rb;
    // A piece taken over at a slant is straightened gradually, by at most 0.2 degrees in a step of
    // 0.02 seconds. At 180 degrees its y axis points down.
    const float mostTurn = straighteningSpeed * engine::time::delta();
    const float offVertical = Mathf2::normalizeDegree(180.0f - piece.rotation());
    piece.turnTo(piece.rotation() + engine::clamp(offVertical, -mostTurn, mostTurn));

    const float slid = (position_ - static_cast<float>(active)) * rope->pieces.at(previous).height;
    const Vec2 mouth = rope->startingPoints.at(0);
    piece.moveTo(rope->transform().transformPoint({mouth.x, mouth.y + slid, 0.0f}));
}

bool NVRopeEngine::reelsIn(int active) {
    // At or below 0 there is no weighing, and the direction switches at once. At -1 a climbed rope
    // pays out and a free one reels in; at -2 it is the other way round.
    if (limitForce <= 0.0f) {
        smoothForce_ = rope->isClimbed() == (limitForce < reelsClimberBelow) ? 1.0f : -1.0f;
        return smoothForce_ > 0.0f;
    }
    const float hangingMass = rope->PieceMass() * static_cast<float>(rope->pieceCount() - active);
    const float spare = controlJoint ? limitForce - glm::length(controlJoint->reactionForce())
                                     : limitForce - engine::physics::gravity().y * hangingMass;
    // Only a twentieth of the difference is taken in each step, so a short jerk does not reverse
    // the winch. From 0, a steady spare force of 2 gives 0.1, then 0.195.
    smoothForce_ += (spare - smoothForce_) * loadSmoothing;
    return smoothForce_ > 0.0f;
}

float NVRopeEngine::reel(int active) {
    const NVRope::Piece& piece = rope->pieces.at(active);
    piece.rb->moveTo({transform().position().x, piece.rb->position().y});
    // Velocity is in units, but the position counts pieces. At 2.5 units a second, a 0.02 second
    // step moves 0.05 units, which is 0.1 of a piece 0.5 high.
    const float step = engine::time::delta() * velocity / piece.height;
    return engine::clamp(position_ + (reelsIn(active) ? step : -step), endMargin,
                         static_cast<float>(maxPiece) - endMargin);
}

void NVRopeEngine::handOver(int from, int to) const {
    rope->pieces[from].rb->setKinematic(false);
    hold(*rope->pieces[to].rb);
    for (int i = std::min(from, to); i < std::max(from, to); ++i) {
        // Winding from 2 to 4 takes pieces 2 and 3 out of the simulation, and unwinding from 4 to
        // 2 brings the same two back.
        rope->pieces[i].rb->setSimulated(to < from);
    }
    // A wound piece lies where it was last held, up to a step away. Hauling it back from there
    // would jerk the rope, so it starts out joined to the piece below.
    for (int i = from - 1; i >= to; --i) {
        const NVRope::Piece& piece = rope->pieces[i];
        // The far end of this piece is put on the origin of the next. Going down from `from - 1`
        // means that the next one is already in its place.
        piece.rb->setPosition(piece.rb->position() + rope->pieces[i + 1].rb->position() -
                              piece.rb->worldPoint({0.0f, piece.height}));
    }
}

void NVRopeEngine::describe(engine::TypeBuilder<NVRopeEngine>& type) {
    type.field("limitForce", &NVRopeEngine::limitForce)
        .field("rope", &NVRopeEngine::rope)
        .field("maxPiece", &NVRopeEngine::maxPiece)
        .field("velocity", &NVRopeEngine::velocity)
        .field("rb", &NVRopeEngine::rb)
        .field("controlJoint", &NVRopeEngine::controlJoint)
        .method("setPosition", &NVRopeEngine::setPosition);
}
ENGINE_REGISTER(NVRopeEngine);

}  // namespace quillon
