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
    if (engine::approximately(input.x, _input.x) && engine::approximately(input.y, _input.y)) {
        return CurrentVelocity();
    }
    _input = input;
    if (currentRope) {
        const engine::Transform& piece = *CurrentPiece().tr;
        const float push = -glm::dot(input, Vec2(isRopeSinglePiece() ? piece.right() : piece.up()));
        joint->setMotorSpeed(std::abs(push) < leastClimbInput ? 0.0f : push * targetVelocity);
        keepOffEnds();
    }
    return CurrentVelocity();
}

void NVRopeClimber::cancelClimb(float time) {
    cancelTime = std::max(time, cancelTime);
    if (climbing()) {
        letGo();
    }
}

void NVRopeClimber::fixConnectionRotation() {
    const float present = rb->rotation() - handRb->rotation();
    bodyJoint->setLimits(Vec2(present + Mathf2::normalizeDegree(chooseDirection() - present)));
}

float NVRopeClimber::CurrentVelocity() const {
    return joint->motorSpeed();
}

Ref<engine::Transform> NVRopeClimber::HandTr() const {
    return handRb->transform();
}

bool NVRopeClimber::isRopeReversed() const {
    return climbDirection == ClimbDiection::Reversed || climbDirection == ClimbDiection::LeftSide;
}

Vec2 NVRopeClimber::direction() const {
    return climbing() ? Vec2(CurrentPiece().tr->up()) : Vec2(1.0f, 0.0f);
}

void NVRopeClimber::whenCreated() {
    if (!rb) {
        rb = componentInParents<engine::Body>();
    }
    handRb = engine::createObject("hand", &transform())->addComponent<engine::Body>();
    handRb->setDrag(handDrag);
    handRb->setMass(rb->mass() * handMassShare);

    bodyJoint = handRb->addComponent<engine::HingeJoint>();
    bodyJoint->setConnectedBody(rb);
    bodyJoint->setConnectedAnchor(gripOnBody);
    bodyJoint->setLimitsEnabled(true);
    joint = addClimbSlider(*handRb);
    joint->setAngle(90.0f);
    setHandEnabled(false);
}

void NVRopeClimber::eachPhysicsStep() {
    cancelTime -= engine::time::delta();
    if (!climbing()) {
        if (cancelTime < 0.0f) {
            if (const Ref<NVRope> kept = std::exchange(currentRope, nullptr)) {
                kept->releasedBy(rb);
            }
            setEnabled(false);
        }
    } else if (losesGrip()) {
        letGo();
    } else {
        _isStable = keepOffEnds();
        jumpCenter = engine::toVec3(handRb->position() - bodyJoint->connectedAnchor());
        followAcrossPieces();
    }
}

void NVRopeClimber::whenTriggerStayed(engine::Collider& other) {
    const Ref<NVRope> rope = climbing() ? nullptr : ropeToGrab(other, ropeLayerMask);
    if (!rope || (rope == currentRope && cancelTime >= 0.0f) ||
        (shouldWalk && !shouldWalk(*rope))) {
        return;
    }
    connect(*rope, rope->indexOf(other.transform()));
    setEnabled(true);
    _isStable = false;
    connectTime = engine::time::now();
    setInput({});
}

void NVRopeClimber::connect(NVRope& rope, int pieceIndex) {
    const Ref<engine::Body> piece = rope.pieces.at(pieceIndex).rb;
    handRb->setRotation(piece->rotation());
    _state = State::climbing;
    currentPieceIndex = pieceIndex;
    joint->setConnectedBody(piece);
    setHandEnabled(true);
    if (currentRope != &rope) {
        if (currentRope) {
            currentRope->releasedBy(rb);
        }
        currentRope = rope;
        rope.setIsClimbed(rb);
    }
    fixConnectionRotation();
}

float NVRopeClimber::chooseDirection() {
    if (isRopeSinglePiece()) {
        climbDirection = ClimbDiection::RightSide;
        return 0.0f;
    }
    const Vec2 axis = CurrentPiece().tr->up();
    const bool byPiece = horizontalRopeDirectionMaxYLimit >= 0.0f;
    if (byPiece && std::abs(axis.x) > horizontalRopeDirectionMaxYLimit) {
        climbDirection = axis.x > 0.0f ? ClimbDiection::RightSide : ClimbDiection::LeftSide;
        return 90.0f * engine::sign(axis.x);
    }
    const bool rises = byPiece ? axis.y >= 0.0f : risesFromStart(*currentRope);
    climbDirection = rises ? ClimbDiection::Reversed : ClimbDiection::Straight;
    return rises ? 0.0f : 180.0f;
}

void NVRopeClimber::setHandEnabled(bool enabled) {
    if (joint->enabled() == enabled) {
        return;
    }
    joint->setEnabled(enabled);
    bodyJoint->setEnabled(enabled);
    handRb->transform().setLocalPosition(handRestPosition);
    handRb->setKinematic(!enabled);
    handRb->setVelocity(enabled ? rb->velocity() : Vec2());
    handRb->setAngularVelocity(0.0f);
}

void NVRopeClimber::placeHand(float translation) {
    handRb->setPosition(CurrentPiece().rb->worldPoint({0.0f, -translation}));
}

bool NVRopeClimber::keepOffEnds() {
    const NVRopeData::TipOffsets tips = currentRope->tipOffsets();
    Vec2 margins{tips.top, tips.bottom};  // From the start, and from the end.
    if (isHorizontal()) {
        margins = Vec2(tips.horizontal);
    } else if (climbDirection == ClimbDiection::Reversed) {
        margins = {tips.bottom, tips.top};
    }
    const float pieceLength = currentRope->PieceLength();
    const float ropeLength = pieceLength * static_cast<float>(currentRope->pieceCount());
    const bool overfull = margins.x + margins.y > ropeLength;
    if (overfull) {
        margins *= ropeLength / (margins.x + margins.y);
    }
    const auto holdAt = [&](float translation, float blockedWay) {
        placeHand(translation);
        if (overfull || CurrentVelocity() * blockedWay > 0.0f) {
            joint->setMotorSpeed(0.0f);
        }
    };

    // How far each margin reaches into the present piece.
    const float before = pieceLength * static_cast<float>(currentPieceIndex);
    const float fromStart = margins.x - before;
    const float fromEnd = margins.y - (ropeLength - before - pieceLength);
    const float translation = joint->translation();
    if (fromStart > pieceLength) {
        holdAt(-pieceLength * (1.0f + pushPastEnd), 1.0f);
    } else if (fromStart > -translation) {
        holdAt(-fromStart, 1.0f);
    }
    if (fromEnd > pieceLength) {
        holdAt(pieceLength * pushPastEnd, -1.0f);
    } else if (fromEnd > pieceLength + translation) {
        holdAt(fromEnd - pieceLength, -1.0f);
    }
    return (fromStart > pieceLength) == (fromEnd > pieceLength);
}

bool NVRopeClimber::losesGrip() const {
    const Ref<engine::Body> piece = joint->connectedBody();
    if (!piece || !piece->simulated() || !piece->object().isActive()) {
        return true;
    }
    return glm::length(bodyJoint->reactionForce()) > 2.0f * joint->maxMotorForce() &&
           engine::time::now() - connectTime > sureGripTime;
}

void NVRopeClimber::followAcrossPieces() {
    const float translation = joint->translation();
    const float height = CurrentPiece().height;
    const float tolerance = ROPE_PIECE_CHANGE_TOLERANCE_RATE * height;
    if (translation > tolerance && currentPieceIndex > 0) {
        connect(*currentRope, currentPieceIndex - 1);
        placeHand(translation - CurrentPiece().height);
    } else if (translation < -height - tolerance &&
               currentPieceIndex + 1 < currentRope->pieceCount()) {
        connect(*currentRope, currentPieceIndex + 1);
        placeHand(translation + CurrentPiece().height);
    }
}

void NVRopeClimber::letGo() {
    setHandEnabled(false);
    _state = State::idle;
}

void NVRopeClimber::describe(engine::TypeBuilder<NVRopeClimber>& type) {
    type.field("rb", &NVRopeClimber::rb)
        .field("horizontalRopeDirectionMaxYLimit", &NVRopeClimber::horizontalRopeDirectionMaxYLimit)
        .field("targetVelocity", &NVRopeClimber::targetVelocity)
        .field("ropeLayerMask", &NVRopeClimber::ropeLayerMask);
}
ENGINE_REGISTER(NVRopeClimber);

void NVRopeClimber2::cancelClimb(float time) {
    cancelTime = std::max(time, cancelTime);
    if (_state == State::climbing) {
        setHolding(false);
        _state = State::idle;
    }
}

void NVRopeClimber2::fixConnectionRotation() {
    climbDirection =
        risesFromStart(*currentRope) ? ClimbDiection::Reversed : ClimbDiection::Straight;
}

float NVRopeClimber2::CurrentVelocity() const {
    return slider->speed();
}

void NVRopeClimber2::whenCreated() {
    slider = addClimbSlider(*rb);
    setHolding(false);
}

void NVRopeClimber2::whenTriggerEntered(engine::Collider& other) {
    const Ref<NVRope> rope = _state == State::idle ? ropeToGrab(other, ropeLayerMask) : nullptr;
    if (!rope || (shouldWalk && !shouldWalk(*rope))) {
        return;
    }
    _state = State::climbing;
    currentPieceIndex = rope->indexOf(other.transform());
    const Ref<engine::Body> piece = rope->pieces.at(currentPieceIndex).rb;
    rb->setRotation(rb->rotation() + Mathf2::normalizeDegree(piece->rotation() - rb->rotation()));
    slider->setConnectedBody(piece);
    setHolding(true);
    currentRope = rope;
    rope->setIsClimbed(rb);
    fixConnectionRotation();
}

void NVRopeClimber2::setHolding(bool holding) {
    slider->setEnabled(holding);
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
