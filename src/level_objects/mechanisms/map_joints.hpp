#pragma once

#include "logic/graph/modifiers.hpp"

namespace engine {
class MotorJoint;
}

namespace quillon {

/// Joins the body of one block to that of another, or to the level.
class KXMapJoint : public KXMapModifier {
public:
    Ref<KXMapObject> obj1;
    Ref<KXMapObject> obj2;  ///< None for the level.
    Vec2 anchor;            ///< In `obj1`'s space.
    Vec2 connectedAnchor;   ///< In `obj2`'s space, or else relative to this node's object.
    bool enableCollision = false;

    Ref<engine::Joint> joint() const { return joint_; }

    /// Takes a point of a block into the space of its body, which may be on an object above it.
    static Vec2 fixAnchorIfNecessary(const KXMapObject& block, Vec2 point);
    /// Stops `body`, with its anchor on that of `reference`.
    static void stabilizePos(engine::Body& body, Vec2 point, const engine::Body& reference,
                             Vec2 referencePoint);

    void settleIn(const KXMapElements& root) override;
    engine::Transform& getTransformForEditor(const KXMapElements* root) const override;
    Vec3 getRealPosForEditor(const KXMapElements* root) const override;
    void setRealPosFromEditor(const KXMapElements* root, Vec3 position) override;

    static void describe(engine::TypeBuilder<KXMapJoint>& type);

protected:
    template <class Joint>
    Joint& generateAndInitializeJoint(KXMap& map);

private:
    Ref<engine::Joint> joint_;
};

/// A joint that wiring can drive. It has a motor only if it starts with some `motorPower`.
class KXMapMotorJoint : public KXMapJoint {
public:
    enum class In { Forward, Backward, Brake, SetSpeed, SetPower };

    float motorPower = 0;
    float motorSpeed = 0;
    bool speedDisabled = false;

    Value handleInput(int port, const Value& payload) override;
    bool hasMotor() const { return motorPower > 0.01f; }
    void setSpeedEnabled(bool enabled, float speed);
    void setMotorPower(float power);

    static void describe(engine::TypeBuilder<KXMapMotorJoint>& type);

protected:
    void startMotor();

private:
    engine::MotorJoint& motor() const;
};

/// A pivot. `SetSpeed` leaves it braked if it is.
class KXMapHingeJoint : public KXMapMotorJoint {
public:
    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    Ref<engine::HingeJoint> hj() const;
    std::string IconGizmoName() const override { return "hinge"; }
};

/// A pivot that sends its speed at each step while it turns, and 0 once when it has stopped.
class MapHingeJointWithOutputs : public KXMapHingeJoint {
public:
    enum class Out { Speed };

private:
    void eachPhysicsStep() override;

    bool lastOneWas0_ = false;
};

/// A rail. `SetSpeed` sets it going at that speed.
class KXMapSliderJoint : public KXMapMotorJoint {
public:
    float angle = 0;  ///< From `obj1` toward what it is joined to: a lift that rises has -90.
    float lowerLimit = 0;
    float upperLimit = 5;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    std::string IconGizmoName() const override { return "Slider_ico"; }

    static void describe(engine::TypeBuilder<KXMapSliderJoint>& type);
};

/// A spring. `Snap` moves the first body onto the other, or from 0.5 up the other onto the first.
class KXMapSpringJoint : public KXMapJoint {
public:
    enum class In { Snap };

    float dampingRatio = 0.2f;
    float frequency = 1.5f;
    float distance = 0;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    std::string IconGizmoName() const override { return "spring_ico"; }

    static void describe(engine::TypeBuilder<KXMapSpringJoint>& type);
};

}  // namespace quillon
