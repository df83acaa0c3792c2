#pragma once

#include <memory>
#include <optional>

#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

class b2Joint;

namespace engine {

namespace physics::detail {
class JointLink;
struct JointSite;
}  // namespace physics::detail

/// Ties the body on its own object to another body, or to the world when none is given. It lets go
/// when the connected body is destroyed. Angles and speeds are the connected body's, less its own.
///
/// Each anchor is a point of its body's transform, so scale counts.
class Joint : public Component {
public:
    Joint();
    ~Joint() override;

    Ref<Body> body() const;
    Ref<Body> connectedBody() const { return connectedBody_; }
    void setConnectedBody(Ref<Body> body);

    Vec2 anchor() const { return anchor_; }
    void setAnchor(Vec2 anchor);
    Vec2 connectedAnchor() const;
    /// Also switches the automatic anchor off.
    void setConnectedAnchor(Vec2 anchor);
    /// On at first: the connected anchor goes where the own one is when the joint takes hold.
    bool autoConnectedAnchor() const { return autoConnectedAnchor_; }
    void setAutoConnectedAnchor(bool automatic);

    /// Off at first.
    bool collideConnected() const { return collideConnected_; }
    void setCollideConnected(bool collide);

    /// What it took to hold the connected body during the last step.
    Vec2 reactionForce() const;

    static void describe(TypeBuilder<Joint>& type);

protected:
    /// Takes hold afresh before the next step.
    void rebuild();
    /// Stores a setting that can change without letting go.
    void tune(float& setting, float value);
    void tune(bool& setting, bool value);
    /// The two bodies as they stand now; none unless both are in the scene.
    std::optional<physics::detail::JointSite> site() const;

    void whenDisabled() override;

private:
    friend class physics::detail::JointLink;

    virtual b2Joint* create(const physics::detail::JointSite& site) = 0;
    virtual void applySettings(b2Joint& /*joint*/) const {}
    virtual void connectedBodyChanged() {}

    void whenEnabled() override;

    std::unique_ptr<physics::detail::JointLink> link_;
    Ref<Body> connectedBody_;
    Vec2 anchor_;
    Vec2 connectedAnchor_;
    bool autoConnectedAnchor_ = true;
    bool collideConnected_ = false;
};

/// A joint with one way left to move, which a motor can drive and limits can bound. A hinge counts
/// in degrees and torque, a slider in units and force.
class MotorJoint : public Joint {
public:
    bool motorEnabled() const { return motorEnabled_; }
    void setMotorEnabled(bool enabled) { tune(motorEnabled_, enabled); }
    float motorSpeed() const { return motorSpeed_; }
    void setMotorSpeed(float speed) { tune(motorSpeed_, speed); }
    float maxMotorForce() const { return maxMotorForce_; }
    void setMaxMotorForce(float force) { tune(maxMotorForce_, force); }

    bool limitsEnabled() const { return limitsEnabled_; }
    void setLimitsEnabled(bool enabled) { tune(limitsEnabled_, enabled); }
    /// Lower in x, upper in y. Equal limits lock the joint.
    Vec2 limits() const { return limits_; }
    void setLimits(Vec2 limits);

    static void describe(TypeBuilder<MotorJoint>& type);

private:
    Vec2 limits_;
    float motorSpeed_ = 0.0f;
    float maxMotorForce_ = 10000.0f;
    bool motorEnabled_ = false;
    bool limitsEnabled_ = false;
};

/// Pins the two anchors together, and lets the bodies turn.
class HingeJoint : public MotorJoint {
public:
    /// Counted from when it first took hold of this connected body; switching off and on keeps
    /// that.
    float angle() const;
    float speed() const;

private:
    b2Joint* create(const physics::detail::JointSite& site) override;
    void applySettings(b2Joint& joint) const override;
    void connectedBodyChanged() override { referenceAngle_.reset(); }
    void whenDisabled() override;

    std::optional<float> referenceAngle_;  ///< Radians.
};

/// Lets the anchors part along one axis of the own body, and keeps the bodies from turning.
class SliderJoint : public MotorJoint {
public:
    /// Of the axis, counter-clockwise from the own body's x.
    float angle() const { return angle_; }
    /// Also switches the automatic angle off.
    void setAngle(float degrees);
    /// On at first: when the anchors are apart as it takes hold, the axis runs through both.
    bool autoAngle() const { return autoAngle_; }
    void setAutoAngle(bool automatic);

    /// From the own anchor to the connected one, along the axis. Always up to date.
    float translation() const;
    float speed() const;

    static void describe(TypeBuilder<SliderJoint>& type);

private:
    b2Joint* create(const physics::detail::JointSite& site) override;
    void applySettings(b2Joint& joint) const override;
    Vec2 axis() const;

    float angle_ = 0.0f;
    bool autoAngle_ = true;
};

/// Pulls and pushes the anchors toward a distance.
class SpringJoint : public Joint {
public:
    float distance() const { return distance_; }
    /// Also switches the automatic distance off.
    void setDistance(float distance);
    /// On at first: the distance is that of the anchors as it takes hold.
    bool autoDistance() const { return autoDistance_; }
    void setAutoDistance(bool automatic);
    /// Swings a second; 0 makes it rigid.
    float frequency() const { return frequency_; }
    void setFrequency(float frequency) { tune(frequency_, frequency); }
    float dampingRatio() const { return dampingRatio_; }
    void setDampingRatio(float ratio) { tune(dampingRatio_, ratio); }

    static void describe(TypeBuilder<SpringJoint>& type);

private:
    b2Joint* create(const physics::detail::JointSite& site) override;
    void applySettings(b2Joint& joint) const override;

    float distance_ = 1.0f;
    float frequency_ = 1.0f;
    float dampingRatio_ = 0.0f;
    bool autoDistance_ = true;
};

/// Welds the two bodies together.
class FixedJoint : public Joint {
private:
    b2Joint* create(const physics::detail::JointSite& site) override;
};

}  // namespace engine
