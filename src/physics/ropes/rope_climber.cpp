/*
 * Holds characters on ropes by motor-driven sliders, in two ways. The first component hangs the
 * character from a separate hand body: a touch calls connect(), setInput() drives the motor, and
 * the physics step checks the grip, keeps the hand off the rope's ends and passes it between
 * pieces. Its slider translation is 0 at a piece's start and minus the piece's length at its end,
 * while positive speed runs toward the start. The second component puts the slider on the
 * character's own body and stays on the piece it touched.
 */
#include "physics/ropes/rope_climber.hpp"

#include "engine/physics/all.hpp"
#include "foundation/maths/mathf2.hpp"

namespace quillon {

namespace {

constexpr float handDrag = 0.5f;
constexpr float handMassShare = 0.2f;
constexpr Vec2 gripOnBody{0.0f, 1.2f};
constexpr Vec3 handRestPosition{0.0f, 0.4f, 0.0f};
constexpr float climbForce = 300.0f;
constexpr float leastClimbInput = 0.55f;
constexpr float sureGripTime = 0.2f;
/// Far enough past a piece's end, in piece lengths, for the hand to move on to the next.
constexpr float pushPastEnd = 0.075f;

Ref<engine::SliderJoint> addClimbSlider(const engine::Body& body) {
    const Ref<engine::SliderJoint> slider = body.addComponent<engine::SliderJoint>();
    slider->setAutoAngle(false);
    slider->setAutoConnectedAnchor(false);
    slider->setMotorEnabled(true);
    slider->setMaxMotorForce(climbForce);
    return slider;
}

Ref<NVRope> ropeToGrab(const engine::Collider& touched, engine::LayerMask mask) {
    return mask.contains(touched.layer()) ? NVRope::tryGetRope(touched.transform()) : nullptr;
}

bool risesFromStart(const NVRope& rope) {
    return rope.pieces.front().tr->position().y < rope.pieces.back().tr->position().y;
}

}  // namespace

float NVRopeClimber::setInput(Vec2 input) {
    // An unchanged input leaves the motor alone, so a speed that keepOffEnds() set to 0 stays 0
    // until the input changes.
    if (engine::approximately(input.x, input_.x) && engine::approximately(input.y, input_.y)) {
        return CurrentVelocity();
    }
    input_ = input;
    if (currentRope_) {
        const engine::Transform& piece = *CurrentPiece().tr;
        // On a piece that hangs down, up() is (0, -1), so input (0, 1) gives a push of 1, toward
        // the start at the top.
        const float push = -glm::dot(input, Vec2(isRopeSinglePiece() ? piece.right() : piece.up()));
        joint_->setMotorSpeed(std::abs(push) < leastClimbInput ? 0.0f : push * targetVelocity);
        // Stops at once a motor that would run into a tip margin, so the speed answered below
        // already allows for it.
        keepOffEnds();
    }
    return CurrentVelocity();
}

void NVRopeClimber::cancelClimb(float time) {
    // A shorter call can't cut a longer wait: 0.2 after 1.0 leaves 1.0.
    cancelTime_ = std::max(time, cancelTime_);
    if (climbing()) {
        letGo();
    }
}

void NVRopeClimber::fixConnectionRotation() {
    const float present = rb->rotation() - handRb_->rotation();
    // Equal limits lock the hinge. Adding the normalised difference keeps whole turns: from 350
    // with a target of 0 the limit becomes 360, a turn of 10 degrees and not of 350.
    bodyJoint_->setLimits(Vec2(present + Mathf2::normalizeDegree(chooseDirection() - present)));
}

float NVRopeClimber::CurrentVelocity() const {
    return joint_->motorSpeed();
}

Ref<engine::Transform> NVRopeClimber::HandTr() const {
    return handRb_->transform();
}

bool NVRopeClimber::isRopeReversed() const {
    return climbDirection_ == ClimbDiection::Reversed || climbDirection_ == ClimbDiection::LeftSide;
}

Vec2 NVRopeClimber::direction() const {
    return climbing() ? Vec2(CurrentPiece().tr->up()) : Vec2(1.0f, 0.0f);
}

void NVRopeClimber::whenCreated() {
    if (!rb) {
        rb = componentInParents<engine::Body>();
    }
    handRb_ = engine::createObject("hand", &transform())->addComponent<engine::Body>();
    handRb_->setDrag(handDrag);
    handRb_->setMass(rb->mass() * handMassShare);

    bodyJoint_ = handRb_->addComponent<engine::HingeJoint>();
    bodyJoint_->setConnectedBody(rb);
    bodyJoint_->setConnectedAnchor(gripOnBody);
    bodyJoint_->setLimitsEnabled(true);
    joint_ = addClimbSlider(*handRb_);
    joint_->setAngle(90.0f);
    setHandEnabled(false);
}

void NVRopeClimber::eachPhysicsStep() {
    cancelTime_ -= engine::time::delta();
    if (!climbing()) {
        if (cancelTime_ < 0.0f) {
            // The rope hears of the release here, once the wait is over, and not from letGo().
            // Until then currentRope_ tells whenTriggerStayed() which rope to refuse.
            if (const Ref<NVRope> kept = std::exchange(currentRope_, nullptr)) {
                kept->releasedBy(rb);
            }
            setEnabled(false);
        }
    } else if (losesGrip()) {
        letGo();
    } else {
        isStable_ = keepOffEnds();
        jumpCenter = engine::toVec3(handRb_->position() - bodyJoint_->connectedAnchor());
        followAcrossPieces();
    }
}

void NVRopeClimber::whenTriggerStayed(engine::Collider& other) {
    const Ref<NVRope> rope = climbing() ? nullptr : ropeToGrab(other, ropeLayerMask);
    // The wait bars just the rope that was let go; another one can be grabbed during it.
    if (!rope || (rope == currentRope_ && cancelTime_ >= 0.0f) ||
        (shouldWalk && !shouldWalk(*rope))) {
        return;
    }
    connect(*rope, rope->indexOf(other.transform()));
    setEnabled(true);
    isStable_ = false;
    // Set here and not in connect(), so that passing to another piece does not renew the grace
    // time in losesGrip().
    connectTime_ = engine::time::now();
    setInput({});
}

void NVRopeClimber::connect(NVRope& rope, int pieceIndex) {
    const Ref<engine::Body> piece = rope.pieces.at(pieceIndex).rb;
    // Comes before fixConnectionRotation(), which measures the hinge limit from the hand's
    // rotation.
    handRb_->setRotation(piece->rotation());
    state_ = State::climbing;
    currentPieceIndex_ = pieceIndex;
    joint_->setConnectedBody(piece);
    setHandEnabled(true);
    // Skipped when the hand changes pieces, or grabs again a rope that was not yet released, as
    // the rope already counts this climber.
    if (currentRope_ != &rope) {
        if (currentRope_) {
            currentRope_->releasedBy(rb);
        }
        currentRope_ = rope;
        rope.setIsClimbed(rb);
    }
    fixConnectionRotation();
}

float NVRopeClimber::chooseDirection() {
    if (isRopeSinglePiece()) {
        climbDirection_ = ClimbDiection::RightSide;
        return 0.0f;
    }
    const Vec2 axis = CurrentPiece().tr->up();
    const bool byPiece = horizontalRopeDirectionMaxYLimit >= 0.0f;
    if (byPiece && std::abs(axis.x) > horizontalRopeDirectionMaxYLimit) {
        climbDirection_ = axis.x > 0.0f ? ClimbDiection::RightSide : ClimbDiection::LeftSide;
        // The hand is turned like the piece. One that runs along +x has a rotation of -90 degrees,
        // so 90 more sets the character upright.
        return 90.0f * engine::sign(axis.x);
    }
    // With the limit below 0, the rope's first and last pieces decide for the whole rope,
    // whichever way the present piece leans.
    const bool rises = byPiece ? axis.y >= 0.0f : risesFromStart(*currentRope_);
    climbDirection_ = rises ? ClimbDiection::Reversed : ClimbDiection::Straight;
    return rises ? 0.0f : 180.0f;
}

void NVRopeClimber::setHandEnabled(bool enabled) {
    // connect() also runs on a change of piece, with the hand already enabled. Without this return
    // the hand would jump back to its rest position.
    if (joint_->enabled() == enabled) {
        return;
    }
    joint_->setEnabled(enabled);
    bodyJoint_->setEnabled(enabled);
    handRb_->transform().setLocalPosition(handRestPosition);
    handRb_->setKinematic(!enabled);
    handRb_->setVelocity(enabled ? rb->velocity() : Vec2());
    handRb_->setAngularVelocity(0.0f);
}

void NVRopeClimber::placeHand(float translation) {
    handRb_->setPosition(CurrentPiece().rb->worldPoint({0.0f, -translation}));
}

bool NVRopeClimber::keepOffEnds() {
    const NVRopeData::TipOffsets tips = currentRope_->tipOffsets();
    Vec2 margins{tips.top, tips.bottom};  // From the start, and from the end.
    if (isHorizontal()) {
        margins = Vec2(tips.horizontal);
    } else if (climbDirection_ == ClimbDiection::Reversed) {
        margins = {tips.bottom, tips.top};
    }
    const float pieceLength = currentRope_->PieceLength();
    const float ropeLength = pieceLength * static_cast<float>(currentRope_->pieceCount());
    const bool overfull = margins.x + margins.y > ropeLength;
    if (overfull) {
        // Shrinks both margins until they just fill the rope. On a rope of 2, margins of 3.2 and
        // 0.5 become about 1.73 and 0.27, which leaves one point to hold.
        margins *= ropeLength / (margins.x + margins.y);
    }
    const auto holdAt = [&](float translation, float blockedWay) {
        placeHand(translation);
        // `blockedWay` is 1 toward the start and -1 toward the end. Unless the margins fill the
        // rope, a motor that drives the hand away from the blocked end keeps running.
        if (overfull || CurrentVelocity() * blockedWay > 0.0f) {
            joint_->setMotorSpeed(0.0f);
        }
    };

    // How far each margin reaches into the present piece.
    const float before = pieceLength * static_cast<float>(currentPieceIndex_);
    // With pieces of 0.5 and a margin of 0.8, this is 0.8 on piece 0, which lies wholly inside the
    // margin, and 0.3 on piece 1.
    const float fromStart = margins.x - before;
    const float fromEnd = margins.y - (ropeLength - before - pieceLength);
    const float translation = joint_->translation();
    if (fromStart > pieceLength) {
        // Puts the hand past the piece's far end by more than followAcrossPieces() tolerates, so
        // that it moves on. pushPastEnd must therefore stay above
        // ROPE_PIECE_CHANGE_TOLERANCE_RATE.
        holdAt(-pieceLength * (1.0f + pushPastEnd), 1.0f);
    } else if (fromStart > -translation) {
        holdAt(-fromStart, 1.0f);
    }
    if (fromEnd > pieceLength) {
        holdAt(pieceLength * pushPastEnd, -1.0f);
    } else if (fromEnd > pieceLength + translation) {
        holdAt(fromEnd - pieceLength, -1.0f);
    }
    // Unstable when one margin alone covers the whole piece, since the hand is then being pushed
    // on to a neighbour.
    return (fromStart > pieceLength) == (fromEnd > pieceLength);
}

bool NVRopeClimber::losesGrip() const {
    const Ref<engine::Body> piece = joint_->connectedBody();
    if (!piece || !piece->simulated() || !piece->object().isActive()) {
        return true;
    }
    // The motor force is 300, so the grip breaks above 600, but not within 0.2 seconds of the
    // grab.
    return glm::length(bodyJoint_->reactionForce()) > 2.0f * joint_->maxMotorForce() &&
           engine::time::now() - connectTime_ > sureGripTime;
}

void NVRopeClimber::followAcrossPieces() {
    const float translation = joint_->translation();
    const float height = CurrentPiece().height;
    // The slack on both sides keeps a hand that rests on a border from switching to and fro.
    const float tolerance = ROPE_PIECE_CHANGE_TOLERANCE_RATE * height;
    if (translation > tolerance && currentPieceIndex_ > 0) {
        connect(*currentRope_, currentPieceIndex_ - 1);
        // CurrentPiece() is the new piece by now. With heights of 0.5, a translation of 0.03
        // becomes -0.47, the matching place near the previous piece's end.
        placeHand(translation - CurrentPiece().height);
    } else if (translation < -height - tolerance &&
               currentPieceIndex_ + 1 < currentRope_->pieceCount()) {
        connect(*currentRope_, currentPieceIndex_ + 1);
        placeHand(translation + CurrentPiece().height);
    }
}

void NVRopeClimber::letGo() {
    setHandEnabled(false);
    state_ = State::idle;
}

void NVRopeClimber::describe(engine::TypeBuilder<NVRopeClimber>& type) {
    type.field("rb", &NVRopeClimber::rb)
        .field("horizontalRopeDirectionMaxYLimit", &NVRopeClimber::horizontalRopeDirectionMaxYLimit)
        .field("targetVelocity", &NVRopeClimber::targetVelocity)
        .field("ropeLayerMask", &NVRopeClimber::ropeLayerMask);
}
ENGINE_REGISTER(NVRopeClimber);

void NVRopeClimber2::cancelClimb(float time) {
    cancelTime_ = std::max(time, cancelTime_);
    if (state_ == State::climbing) {
        setHolding(false);
        state_ = State::idle;
    }
}

// Needs currentRope to be set. It updates climbDirection and leaves the body's rotation as it is.
void NVRopeClimber2::fixConnectionRotation() {
    climbDirection =
        risesFromStart(*currentRope) ? ClimbDiection::Reversed : ClimbDiection::Straight;
}

float NVRopeClimber2::CurrentVelocity() const {
    return slider_->speed();
}

void NVRopeClimber2::whenCreated() {
    slider_ = addClimbSlider(*rb);
    setHolding(false);
}

void NVRopeClimber2::whenTriggerEntered(engine::Collider& other) {
    const Ref<NVRope> rope = state_ == State::idle ? ropeToGrab(other, ropeLayerMask) : nullptr;
    if (!rope || (shouldWalk && !shouldWalk(*rope))) {
        return;
    }
    state_ = State::climbing;
    currentPieceIndex_ = rope->indexOf(other.transform());
    const Ref<engine::Body> piece = rope->pieces.at(currentPieceIndex_).rb;
    // Aligns the body with the piece but keeps its whole turns, so the rotation does not jump by
    // 360 degrees.
    rb->setRotation(rb->rotation() + Mathf2::normalizeDegree(piece->rotation() - rb->rotation()));
    slider_->setConnectedBody(piece);
    // Must come before currentRope is set, because setHolding() empties that field and releases
    // the rope in it.
    setHolding(true);
    currentRope = rope;
    rope->setIsClimbed(rb);
    fixConnectionRotation();
}

void NVRopeClimber2::setHolding(bool holding) {
    slider_->setEnabled(holding);
    setEnabled(holding);
    if (const Ref<NVRope> held = std::exchange(currentRope, nullptr)) {
        held->releasedBy(rb);
    }
}

void NVRopeClimber2::describe(engine::TypeBuilder<NVRopeClimber2>& type) {
    type.field("rb", &NVRopeClimber2::rb)
        .field("ropeLayerMask", &NVRopeClimber2::ropeLayerMask)
        .field("targetVelocity", &NVRopeClimber2::targetVelocity);
}
ENGINE_REGISTER(NVRopeClimber2);

}  // namespace quillon
