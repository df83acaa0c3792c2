#pragma once

#include "physics/ropes/rope.hpp"

namespace quillon {

/// Lets a character grab a rope that its trigger touches, and climb along it.
///
/// A small body, the hand, slides along the present piece on a motor. The character hangs from the
/// hand on a locked hinge, which keeps it upright along the rope.
class NVRopeClimber : public engine::Component {
public:
    enum class State { idle, climbing };
    /// How the present piece runs. Straight hangs down from its start.
    enum class ClimbDiection { Straight, Reversed, LeftSide, RightSide, None = 500 };

    /// The share of a piece by which the hand may pass its end before it takes the next.
    static constexpr float ROPE_PIECE_CHANGE_TOLERANCE_RATE = 0.05f;

    Ref<engine::Body> rb;
    /// A piece whose axis has more x than this is horizontal. Below 0, no piece is.
    float horizontalRopeDirectionMaxYLimit = -1.0f;
    Vec3 jumpCenter;  ///< Where the character would be if it hung straight down from the hand.
    /// Which ropes may be grabbed; all, when it is not set.
    Callback<bool(NVRope&)> shouldWalk;
    float targetVelocity = 250.0f;  ///< Units a second at full input. Every template sets it.
    engine::LayerMask ropeLayerMask;

    /// Answers the motor's speed, which is positive toward the rope's start.
    float setInput(Vec2 input);
    /// Lets go, and keeps off this rope for `time` seconds.
    void cancelClimb(float time);
    /// Locks the character's angle to the present piece again.
    void fixConnectionRotation();

    /// Kept after letting go, for as long as it may not be grabbed.
    Ref<NVRope> CurrentRope() const { return currentRope_; }
    const NVRope::Piece& CurrentPiece() const {
        return currentRope_->pieces.at(currentPieceIndex_);
    }
    int CurrentPieceIndex() const { return currentPieceIndex_; }
    float CurrentVelocity() const;
    Ref<engine::Body> HandRb() const { return handRb_; }
    Ref<engine::Transform> HandTr() const;
    /// The hand is not on its way back from a rope's end.
    bool IsStable() const { return isStable_; }
    bool isHorizontal() const { return climbDirection_ > ClimbDiection::Reversed; }
    bool isRopeReversed() const;
    bool isRopeSinglePiece() const { return currentRope_ && currentRope_->pieceCount() == 1; }
    bool climbing() const { return state_ == State::climbing; }
    Vec2 direction() const;
    Vec2 input() const { return input_; }

    static void describe(engine::TypeBuilder<NVRopeClimber>& type);

private:
    void whenCreated() override;
    void eachPhysicsStep() override;
    void whenTriggerStayed(engine::Collider& other) override;

    void connect(NVRope& rope, int pieceIndex);
    /// Chooses `climbDirection`, and answers the character's angle from the hand.
    float chooseDirection();
    void setHandEnabled(bool enabled);
    void placeHand(float translation);
    /// Answers whether the hand is stable.
    bool keepOffEnds();
    bool losesGrip() const;
    void followAcrossPieces();
    void letGo();

    Ref<engine::Body> handRb_;
    State state_ = State::idle;
    int currentPieceIndex_ = 0;
    Ref<NVRope> currentRope_;
    float connectTime_ = 0.0f;
    bool isStable_ = false;
    Ref<engine::SliderJoint> joint_;
    Ref<engine::HingeJoint> bodyJoint_;
    float cancelTime_ = 0.0f;
    ClimbDiection climbDirection_ = ClimbDiection::Straight;
    Vec2 input_;
};

/// Holds a body on the rope piece that it touches, by a slider alone.
class NVRopeClimber2 : public engine::Component {
public:
    using State = NVRopeClimber::State;
    using ClimbDiection = NVRopeClimber::ClimbDiection;

    Ref<NVRope> currentRope;
    ClimbDiection climbDirection = ClimbDiection::Straight;
    Ref<engine::Body> rb;
    engine::LayerMask ropeLayerMask;
    Callback<bool(NVRope&)> shouldWalk;
    Vec2 input;
    float targetVelocity = 250.0f;

    void cancelClimb(float time);
    void fixConnectionRotation();
    float CurrentVelocity() const;
    const NVRope::Piece& CurrentPiece() const { return currentRope->pieces.at(currentPieceIndex_); }
    int CurrentPieceIndex() const { return currentPieceIndex_; }

    static void describe(engine::TypeBuilder<NVRopeClimber2>& type);

private:
    void whenCreated() override;
    void whenTriggerEntered(engine::Collider& other) override;
    void setHolding(bool holding);

    int currentPieceIndex_ = 0;
    State state_ = State::idle;
    float cancelTime_ = 0.0f;
    Ref<engine::SliderJoint> slider_;
};

}  // namespace quillon
