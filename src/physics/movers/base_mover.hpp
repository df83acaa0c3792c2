#pragma once

#include "foundation/core.hpp"

namespace quillon {

/// The feet of a walking body: what it stands on, and which walls it touches. Its owner runs
/// `fixedUpdate` once in each physics step.
class NVBaseMover : public engine::Component {
public:
    enum TouchedWalls : int {
        None = 0,
        Right = 1,
        Left = 2,
        FullRight = 4,  ///< With `Right`, when the wall or the ground can be pushed.
        FullLeft = 8,
        Outdated = 4096,  ///< The other flags are left over from the step before.
    };

    Vec2 feetPosition;  ///< Local; where the ground probe starts.
    Ref<engine::Collider> GroundCollider;
    Ref<engine::Body> rb;       ///< That of its own object, unless authored.
    Ref<engine::Transform> tr;  ///< Its own, unless authored.
    Vec2 groundNormal{0.0f, 1.0f};
    int touchedWalls = None;
    /// When set, says which colliders count as walls.
    Callback<bool(engine::Collider&)> wallControl;
    float minGroundNormalY = 0.0f;  ///< Ground is strictly flatter than this.
    /// An extra collider of the body itself, which its owner switches on to stand still.
    Ref<engine::Collider> groundCollider;

    Ref<engine::Body> GroundBody() const;
    bool touchingWall(int mask) const { return (touchedWalls & mask) != 0; }
    /// Until when the body counts as grounded.
    float lastGroundTime() const { return lastGroundTime_; }
    float lastAirTime() const { return lastAirTime_; }
    bool groundColliderEnabled() const;
    void setGroundColliderEnabled(bool enabled);

    /// Makes the body airborne now, and keeps it so for `time` seconds.
    virtual void forceOnAir(float time);
    /// `updateRotation` leans the body toward the ground's slope.
    virtual void fixedUpdate(bool updateRotation);
    virtual bool onGround() const = 0;
    /// Drops through thin ground, and answers whether it did.
    virtual bool goDown() { return false; }

    static void describe(engine::TypeBuilder<NVBaseMover>& type);

protected:
    void whenCreated() override;
    Vec2 worldFeetPosition() const;

    float lastGroundTime_ = 0.0f;
    float lastAirTime_ = 0.0f;

private:
    void noteWall(const engine::ContactPoint& contact);
};

}  // namespace quillon
