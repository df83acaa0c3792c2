/*
 * Builds physics joints between two blocks, or between a block and the level, and lets wired
 * inputs drive them. Each kind's `init` has the shared template create the joint and place its
 * anchors, and then sets what is special to it. Hinges and sliders share the motor code, which
 * needs the joint to exist already. Springs have no motor, and answer an input by snapping one
 * body onto the other.
 */
#include "level_objects/mechanisms/map_joints.hpp"

#include "engine/physics/body.hpp"
#include "engine/physics/joint.hpp"
#include "game/level/map.hpp"
#include "logic/graph/map_object.hpp"

namespace quillon {

// Needs `obj1`, whose body owns the new joint. The joint is kept as its base type for `joint()`,
// and returned as its real type so that the caller can finish setting it up.
template <class Joint>
Joint& KXMapJoint::generateAndInitializeJoint(KXMap& map) {
    const Ref<Joint> made = obj1->rb->addComponent<Joint>();
    joint_ = made;
    joint_->setCollideConnected(enableCollision);
    joint_->setAnchor(fixAnchorIfNecessary(*obj1, anchor));
    joint_->setConnectedBody(obj2 ? obj2->rb : map.rb);
    // Without `obj2` the anchor is used as it stands, since `settleIn` has by then moved it into
    // the root's space.
    joint_->setConnectedAnchor(obj2 ? fixAnchorIfNecessary(*obj2, connectedAnchor)
                                    : connectedAnchor);
    return *made;
}

// Goes through world space when block and body are on different objects. With a block 2 to the
// right of its body's object, neither turned nor scaled, the point (1, 0) becomes (3, 0).
Vec2 KXMapJoint::fixAnchorIfNecessary(const KXMapObject& block, Vec2 point) {
    const engine::Transform& bodySpace = block.rb->transform();
    if (&bodySpace == &block.tr()) {
        return point;
    }
    return bodySpace.inverseTransformPoint(block.tr().transformPoint(engine::toVec3(point)));
}

void KXMapJoint::stabilizePos(engine::Body& body, Vec2 point, const engine::Body& reference,
                              Vec2 referencePoint) {
    // Keeps the body's rotation and moves only its origin. If the reference point is at (5, 3) and
    // `point` is (1, 0) on a body turned by 90 degrees, the offset is (0, 1) and the body goes to
    // (5, 2).
    body.setPosition(reference.worldPoint(referencePoint) - body.worldVector(point));
    body.setVelocity({});
    body.setAngularVelocity(0);
}

// Overwrites `connectedAnchor` with its place in the root's space, so it must run once only: a
// second run would transform the point again.
void KXMapJoint::settleIn(const KXMapElements& root) {
    if (!obj2) {
        connectedAnchor = root.transform().inverseTransformPoint(
            transform().transformPoint(engine::toVec3(connectedAnchor)));
    }
}

engine::Transform& KXMapJoint::getTransformForEditor(const KXMapElements* root) const {
    return obj1 ? obj1->tr() : KXMapModifier::getTransformForEditor(root);
}

Vec3 KXMapJoint::getRealPosForEditor(const KXMapElements* root) const {
    return getTransformForEditor(root).transformPoint(engine::toVec3(anchor));
}

// The inverse of `getRealPosForEditor`. Both must use the same transform, or a dragged handle
// would jump.
void KXMapJoint::setRealPosFromEditor(const KXMapElements* root, Vec3 position) {
    anchor = getTransformForEditor(root).inverseTransformPoint(position);
}

void KXMapJoint::describe(engine::TypeBuilder<KXMapJoint>& type) {
    type.base<KXMapModifier>()
        .field("obj1", &KXMapJoint::obj1)
        .field("obj2", &KXMapJoint::obj2)
        .field("anchor", &KXMapJoint::anchor)
        .field("connectedAnchor", &KXMapJoint::connectedAnchor)
        .field("enableCollision", &KXMapJoint::enableCollision);
}

Value KXMapMotorJoint::handleInput(int port, const Value&) {
    if (const auto input = static_cast<In>(port);
        input == In::Forward || input == In::Backward || input == In::Brake) {
        // `Backward` negates only the speed passed on, so `motorSpeed` keeps its sign for the next
        // `Forward`. `Brake` sets the target speed to 0 and leaves the motor enabled.
        setSpeedEnabled(input != In::Brake, input == In::Forward ? motorSpeed : -motorSpeed);
    }
    return {};
}

void KXMapMotorJoint::setSpeedEnabled(bool enabled, float speed) {
    // Remembered so that a hinge can take a new speed while braked without starting to turn.
    speedDisabled = !enabled;
    motor().setMotorSpeed(enabled ? speed : 0);
}

void KXMapMotorJoint::setMotorPower(float power) {
    motorPower = power;
    motor().setMaxMotorForce(power);
}

// Copies the fields to the new joint. A joint saved with `speedDisabled` starts braked, with its
// motor on.
void KXMapMotorJoint::startMotor() {
    if (hasMotor()) {
        motor().setMotorEnabled(true);
        setMotorPower(motorPower);
        setSpeedEnabled(!speedDisabled, motorSpeed);
    }
}

// Valid only after `init` has made the joint, and only for kinds that derive from
// `engine::MotorJoint`.
engine::MotorJoint& KXMapMotorJoint::motor() const {
    return *joint().as<engine::MotorJoint>();
}

void KXMapMotorJoint::describe(engine::TypeBuilder<KXMapMotorJoint>& type) {
    type.base<KXMapJoint>()
        .field("motorPower", &KXMapMotorJoint::motorPower)
        .field("motorSpeed", &KXMapMotorJoint::motorSpeed)
        .field("speedDisabled", &KXMapMotorJoint::speedDisabled);
}

void KXMapHingeJoint::init(KXMap& map) {
    generateAndInitializeJoint<engine::HingeJoint>(map);
    startMotor();
}

Value KXMapHingeJoint::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::SetSpeed:
            // Stored as well as applied: a braked hinge given 40 stays at 0, and the next
            // `Forward` turns it at 40.
            motorSpeed = payload.asFloat();
            setSpeedEnabled(!speedDisabled, motorSpeed);
            return {};
        case In::SetPower:
            setMotorPower(payload.asFloat());
            return {};
        default:
            return KXMapMotorJoint::handleInput(port, payload);
    }
}

Ref<engine::HingeJoint> KXMapHingeJoint::hj() const {
    return joint().as<engine::HingeJoint>();
}
ENGINE_REGISTER(KXMapHingeJoint);

void MapHingeJointWithOutputs::eachPhysicsStep() {
    if (!joint()) {
        return;
    }
    const float speed = hj()->speed();
    const bool still = engine::approximately(speed, 0);
    const bool wasStill = std::exchange(lastOneWas0_, still);
    // Speeds of 3, 0, 0 send 3, then 0, then nothing. As `lastOneWas0_` starts false, a hinge at
    // rest also sends its speed on the first step.
    if (!still || !wasStill) {
        fireTrigger(Out::Speed, speed);
    }
}
ENGINE_REGISTER(MapHingeJointWithOutputs);

void KXMapSliderJoint::init(KXMap& map) {
    auto& slider = generateAndInitializeJoint<engine::SliderJoint>(map);
    slider.setAngle(angle);
    slider.setLimits({lowerLimit, upperLimit});
    slider.setLimitsEnabled(true);
    startMotor();
}

Value KXMapSliderJoint::handleInput(int port, const Value& payload) {
    if (static_cast<In>(port) == In::SetSpeed) {
        // Releases the brake and leaves `motorSpeed` alone. With a `motorSpeed` of 2, an input of
        // 5 runs the slider at 5, but `Brake` and then `Forward` bring it back to 2.
        setSpeedEnabled(true, payload.asFloat());
        return {};
    }
    return KXMapMotorJoint::handleInput(port, payload);
}

void KXMapSliderJoint::describe(engine::TypeBuilder<KXMapSliderJoint>& type) {
    type.base<KXMapMotorJoint>()
        .field("angle", &KXMapSliderJoint::angle)
        .field("lowerLimit", &KXMapSliderJoint::lowerLimit)
        .field("upperLimit", &KXMapSliderJoint::upperLimit);
}
ENGINE_REGISTER(KXMapSliderJoint);

void KXMapSpringJoint::init(KXMap& map) {
    auto& spring = generateAndInitializeJoint<engine::SpringJoint>(map);
    spring.setDistance(distance);
    spring.setDampingRatio(dampingRatio);
    spring.setFrequency(frequency);
}

Value KXMapSpringJoint::handleInput(int port, const Value& payload) {
    if (static_cast<In>(port) != In::Snap) {
        return {};
    }
    const engine::Joint& spring = *joint();
    if (payload.asFloat() < 0.5f) {
        // The anchors are read from the joint, not from the fields, because there they are already
        // in the space of each body.
        stabilizePos(*spring.body(), spring.anchor(), *spring.connectedBody(),
                     spring.connectedAnchor());
    } else {
        stabilizePos(*spring.connectedBody(), spring.connectedAnchor(), *spring.body(),
                     spring.anchor());
    }
    return {};
}

void KXMapSpringJoint::describe(engine::TypeBuilder<KXMapSpringJoint>& type) {
    type.base<KXMapJoint>()
        .field("dampingRatio", &KXMapSpringJoint::dampingRatio)
        .field("frequency", &KXMapSpringJoint::frequency)
        .field("distance", &KXMapSpringJoint::distance);
}
ENGINE_REGISTER(KXMapSpringJoint);

}  // namespace quillon
