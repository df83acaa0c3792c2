#pragma once

#include <vector>

#include "foundation/core.hpp"

namespace quillon {

class NVBaseMover;
class ToonBoomAnimation;

/// The older walker: it needs no character, and animates through the oldest cut-out runtime.
class ToonBoomCharacterControllerBase : public engine::Component {
public:
    struct AnimState {
        int index = -1;  ///< A clip; negative for none.
        float speed = 1.0f;

        static void describe(engine::TypeBuilder<AnimState>& type);
    };

    static constexpr float GROUND_TALERANCE_TIME = 0.15f;

    Ref<ToonBoomAnimation> anim;
    Ref<engine::Transform> tr;
    std::vector<AnimState> walkAnims;  ///< At least one.
    std::vector<AnimState> idleAnims;
    std::vector<AnimState> jumpAnims;
    AnimState walkStartAnim;
    AnimState jumpStartAnim;
    Vec2 walkForcePoint;       ///< Local.
    bool lookingLeft = false;  ///< How the art faces at a positive x scale.
    float minGroundNormalY = 0.0f;
    Ref<engine::Body> rb;
    Ref<NVBaseMover> feet;  ///< Without them, contacts tell the ground.
    float power = 0.0f;
    Ref<engine::Collider> col;
    Vec2 centerOfMass;
    bool setCenterOfMass = false;
    bool returnIfEmpty = false;  ///< Turns back at a ledge or when it is held up.

    void walk(float xSpeed);
    void walk() { walk(walkSpeed_); }
    void stopWalk();
    /// Leaves the body and the animation to someone else.
    void stopAutoBehaviour() { state_ = State::custom; }

    bool isWalking() const { return state_ == State::walking; }
    bool onGround() const;
    float currentWalkSpeed() const { return state_ == State::idle ? 0.0f : walkSpeed_; }
    bool isCurrentlyLookingRight() const { return walkSpeed_ > 0.0f; }
    float getCurrentAnimsFinishTimeFromNow() const;
    /// Fills in `tr`, `col` and `rb` from its own object.
    void completeReferences();

    static void describe(engine::TypeBuilder<ToonBoomCharacterControllerBase>& type);

protected:
    void step();

private:
    enum class State { idle, walking, custom };

    void whenCreated() override { completeReferences(); }
    void whenStarted() override;
    void whenCollisionStayed(const engine::Collision& collision) override;

    void refillGroundTime();
    void stepWalk(bool groundChanged);
    void animateWalk(bool justLanded);
    bool shouldTurnBack(Vec2 forcePoint) const;
    void face(float xSpeed);
    void play(const AnimState& state, float multiplier, bool crossFade);
    void playAnyOf(const std::vector<AnimState>& states, float multiplier, bool crossFade);

    bool prevOnGround_ = false;
    float lastTurnTime_ = 0.0f;
    State state_ = State::idle;
    float walkSpeed_ = 0.0f;   ///< Signed.
    float groundTime_ = 0.0f;  ///< Counts down; it is on the ground until this is negative.
    float lastAnimDefaultSpeed_ = 1.0f;
};

/// Runs in the physics step.
class ToonBoomCharacterController : public ToonBoomCharacterControllerBase {
private:
    void eachPhysicsStep() override { step(); }
};

/// Runs each frame.
class ToonBoomCharacterControllerForInterpolatedBodies : public ToonBoomCharacterControllerBase {
private:
    void eachFrame() override { step(); }
};

}  // namespace quillon
