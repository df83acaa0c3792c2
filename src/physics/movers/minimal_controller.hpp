#pragma once

#include "foundation/core.hpp"

namespace quillon {

class ITBAnimation;

/// The bare bones of a walking controller: its parts, its state and a ground test. It does not
/// move anything.
class MBCharacterController2D : public engine::Component {
public:
    enum class State { Standing, Walking, Air, Climbing };

    Ref<engine::Collider> bodyCollider;
    int walkAnimIndex = 0;
    int jumpAnimIndex = 0;
    int climbAnimIndex = 0;
    int idleAnimIndex = 0;
    Vec2 feetPos;
    float feetRadius = 0.0f;
    engine::LayerMask walkableLayerMask;
    Event<State> stateWillChange;

    State currentState() const { return state_; }
    Ref<engine::Transform> Tr() const { return tr_; }
    Ref<engine::Body> rb() const { return rb_; }
    // These two throw unless they are given a part of its own object.
    void setTr(engine::Transform* value);
    void setRb(engine::Body* value);
    Ref<ITBAnimation> anim() const { return anim_; }
    void setAnim(Ref<ITBAnimation> value) { anim_ = std::move(value); }

    bool isOnGround() const { return onGround_; }
    void updateIsOnGround();
    /// For subclasses that do move.
    virtual void move(Vec2 /*direction*/) {}

    static void describe(engine::TypeBuilder<MBCharacterController2D>& type);

private:
    void whenCreated() override;
    void requireOwn(const engine::Component* part) const;

    Ref<engine::Transform> tr_;
    Ref<ITBAnimation> anim_;
    State state_ = State::Standing;
    Ref<engine::Body> rb_;
    bool onGround_ = false;
};

}  // namespace quillon
