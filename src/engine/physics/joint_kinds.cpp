/*
 * Makes the solver's counterpart of each kind of joint. create() fills a definition from the pose
 * of the two bodies, and applySettings() writes the values that may change while the joint lives.
 * Automatic values are settled in create() and written back to the component, so a getter reports
 * what was measured. Readings such as angle() and translation() come from the bodies as they stand
 * after a flush, and are 0 when there is no site.
 */
#include "engine/core.hpp"
#include "engine/physics/detail/joint_link.hpp"
#include "engine/physics/joint.hpp"

namespace engine {

using namespace physics::detail;

namespace {

/// `unit` turns the joint's own measure into the solver's.
template <class Native>
void applyMotorAndLimits(Native& native, const MotorJoint& joint, float unit) {
    // A hinge passes radians per degree, so limits of (-90, 90) become about (-1.57, 1.57); a
    // slider passes 1.
    const Vec2 limits = joint.limits() * unit;
    native.EnableMotor(joint.motorEnabled());
    native.SetMotorSpeed(joint.motorSpeed() * unit);
    native.EnableLimit(joint.limitsEnabled());
    // The solver asserts that the lower limit is not above the upper, so a reversed pair such as
    // (30, -30) is sorted.
    native.SetLimits(std::min(limits.x, limits.y), std::max(limits.x, limits.y));
}

}  // namespace

float HingeJoint::angle() const {
    const std::optional<JointSite> here = site();
    // The site must be read first, because its flush may run create(), which sets the reference. A
    // hinge that took hold at a turn of 0.5 radians and now stands at 1.5 reads about 57.3
    // degrees.
    return here && referenceAngle_ ? (here->turn() - *referenceAngle_) * degreesPerRadian : 0.0f;
}

float HingeJoint::speed() const {
    const std::optional<JointSite> here = site();
    return here ? (here->connected->GetAngularVelocity() - here->own->GetAngularVelocity()) *
                      degreesPerRadian
                : 0.0f;
}

b2Joint* HingeJoint::create(const JointSite& site) {
    // An angle already recorded survives a rebuild, so a hinge that has turned by 90 degrees still
    // reads 90 after its anchor changes, and its limits keep their zero.
    referenceAngle_ = referenceAngle_.value_or(site.turn());
    b2RevoluteJointDef definition;
    definition.referenceAngle = *referenceAngle_;
    return site.create(definition);
}

void HingeJoint::applySettings(b2Joint& joint) const {
    auto& hinge = static_cast<b2RevoluteJoint&>(joint);
    applyMotorAndLimits(hinge, *this, radiansPerDegree);
    hinge.SetMaxMotorTorque(std::max(0.0f, maxMotorForce()));
}

void HingeJoint::whenDisabled() {
    // One that is made and switched off in the same call counts from the pose it was made in.
    if (!referenceAngle_ && object().isActive()) {
        // Called only for its flush, which lets create() record the angle. It must come before the
        // base class drops the link.
        site();
    }
    Joint::whenDisabled();
}
ENGINE_REGISTER(HingeJoint);

void SliderJoint::setAngle(float degrees) {
    tune(angle_, degrees);
    // The axis is read only in create(), so the new angle needs the rebuild that this call brings.
    setAutoAngle(false);
}

void SliderJoint::setAutoAngle(bool automatic) {
    autoAngle_ = automatic;
    rebuild();
}

float SliderJoint::translation() const {
    const std::optional<JointSite> here = site();
    // The gap is in world space while the axis belongs to the own body, so the axis is turned by
    // the body's angle first. With a gap of (3, 4), angle 0 and the body at 90 degrees, the axis
    // is (0, 1) and the result 4.
    return here ? glm::dot(here->gap(), turned(axis(), here->own->GetAngle())) : 0.0f;
}

float SliderJoint::speed() const {
    const std::optional<JointSite> here = site();
    if (!here) {
        return 0.0f;
    }
    const b2Vec2 point = here->connected->GetWorldPoint(toSolver(here->connectedAnchor));
    // Both velocities are taken at the same world point, so two bodies that spin together as one
    // show no sliding.
    const Vec2 parting = fromSolver(here->connected->GetLinearVelocityFromWorldPoint(point) -
                                    here->own->GetLinearVelocityFromWorldPoint(point));
    return glm::dot(parting, turned(axis(), here->own->GetAngle()));
}

b2Joint* SliderJoint::create(const JointSite& site) {
    const Vec2 gap = turned(site.gap(), -site.own->GetAngle());
    // Anchors closer than the solver's slop give no dependable direction, so the angle stays as it
    // was. A gap of (0, 2) in the own body's frame gives 90 degrees.
    if (autoAngle_ && glm::length(gap) > b2_linearSlop) {
        angle_ = std::atan2(gap.y, gap.x) * degreesPerRadian;
    }
    b2PrismaticJointDef definition;
    definition.localAxisA = toSolver(axis());
    definition.referenceAngle = site.turn();
    return site.create(definition);
}

void SliderJoint::applySettings(b2Joint& joint) const {
    auto& slider = static_cast<b2PrismaticJoint&>(joint);
    applyMotorAndLimits(slider, *this, 1.0f);
    slider.SetMaxMotorForce(std::max(0.0f, maxMotorForce()));
}

Vec2 SliderJoint::axis() const {
    return rotated({1.0f, 0.0f}, angle_);
}

void SliderJoint::describe(TypeBuilder<SliderJoint>& type) {
    type.base<MotorJoint>()
        .property("angle", &SliderJoint::angle, &SliderJoint::setAngle)
        .property("autoAngle", &SliderJoint::autoAngle, &SliderJoint::setAutoAngle);
}
ENGINE_REGISTER(SliderJoint);

void SpringJoint::setDistance(float distance) {
    // Cleared directly rather than through setAutoDistance(), since a distance can be tuned on the
    // living joint without a rebuild.
    autoDistance_ = false;
    tune(distance_, distance);
}

void SpringJoint::setAutoDistance(bool automatic) {
    autoDistance_ = automatic;
    rebuild();
}

b2Joint* SpringJoint::create(const JointSite& site) {
    if (autoDistance_) {
        distance_ = glm::length(site.gap());
    }
    b2DistanceJointDef definition;
    return site.create(definition);
}

void SpringJoint::applySettings(b2Joint& joint) const {
    auto& spring = static_cast<b2DistanceJoint&>(joint);
    // The solver raises a length below its slop and returns what it took. The rigid range uses
    // that result, so that its ends agree with the length.
    const float length = spring.SetLength(distance_);
    const bool rigid = frequency_ <= 0.0f;
    // Each end of the range is clamped by the other, so the range is opened first.
    spring.SetMinLength(0.0f);
    // If the minimum were still 5 from an earlier rigid setting, a new maximum of 2 would be
    // raised to 5.
    spring.SetMaxLength(rigid ? length : b2_maxFloat);
    spring.SetMinLength(rigid ? length : 0.0f);

    float stiffness = 0.0f;
    float damping = 0.0f;
    // Stiffness is worked out from the bodies' masses, so one frequency swings light and heavy
    // bodies alike. At frequency 0 both results are 0, and the closed range alone holds the
    // distance.
    b2LinearStiffness(stiffness, damping, std::max(0.0f, frequency_), std::max(0.0f, dampingRatio_),
                      spring.GetBodyA(), spring.GetBodyB());
    spring.SetStiffness(stiffness);
    spring.SetDamping(damping);
    // The solver's setters here wake nobody, and sleeping bodies would not respond to the new
    // values.
    spring.GetBodyA()->SetAwake(true);
    spring.GetBodyB()->SetAwake(true);
}

void SpringJoint::describe(TypeBuilder<SpringJoint>& type) {
    type.base<Joint>()
        .property("distance", &SpringJoint::distance, &SpringJoint::setDistance)
        .property("autoDistance", &SpringJoint::autoDistance, &SpringJoint::setAutoDistance)
        .property("frequency", &SpringJoint::frequency, &SpringJoint::setFrequency)
        .property("dampingRatio", &SpringJoint::dampingRatio, &SpringJoint::setDampingRatio);
}
ENGINE_REGISTER(SpringJoint);

b2Joint* FixedJoint::create(const JointSite& site) {
    b2WeldJointDef definition;
    // Takes the present turn as the one to hold, so the weld does not pull the bodies to equal
    // angles.
    definition.referenceAngle = site.turn();
    return site.create(definition);
}
ENGINE_REGISTER(FixedJoint);

}  // namespace engine
