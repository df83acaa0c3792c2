/*
 * Keeps a joint's settings and passes each change on to the link, which exists only while the
 * joint is enabled. What the solver needs at creation goes through rebuild(), which invalidates
 * the link so that the joint takes hold afresh. Motor, limit and spring values go through tune(),
 * which reapplies settings to the joint it has. Without a link a setter just stores its value.
 */
#include "engine/physics/joint.hpp"

#include "engine/core.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/detail/joint_link.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine {

using namespace physics::detail;

Joint::Joint() = default;
Joint::~Joint() = default;

Ref<Body> Joint::body() const {
    return component<Body>();
}

void Joint::setConnectedBody(Ref<Body> body) {
    // The expired test lets the call through when the old body is gone, even if the two references
    // compare equal.
    if (body != connectedBody_ || connectedBody_.expired()) {
        connectedBody_ = std::move(body);
        // Comes before the rebuild, so that a subclass first drops what it kept about the former
        // body: a hinge clears its reference angle, and the next create() measures a new one.
        connectedBodyChanged();
        rebuild();
    }
}

void Joint::setAnchor(Vec2 anchor) {
    if (accept(sound(anchor), *this, "anchor")) {
        anchor_ = anchor;
        rebuild();
    }
}

Vec2 Joint::connectedAnchor() const {
    // An automatic anchor is settled only as the joint takes hold, so a pending joint is made
    // first. Without a link the last stored value is returned.
    if (link_ && autoConnectedAnchor_) {
        World::shared()->flush();
    }
    return connectedAnchor_;
}

void Joint::setConnectedAnchor(Vec2 anchor) {
    if (accept(sound(anchor), *this, "anchor")) {
        connectedAnchor_ = anchor;
        // This also does the rebuild, so the new anchor must be stored before it.
        setAutoConnectedAnchor(false);
    }
}

void Joint::setAutoConnectedAnchor(bool automatic) {
    autoConnectedAnchor_ = automatic;
    rebuild();
}

void Joint::setCollideConnected(bool collide) {
    collideConnected_ = collide;
    rebuild();
}

Vec2 Joint::reactionForce() const {
    // The solver keeps impulses, and multiplies them by the inverse step length to give a force.
    const b2Joint* joint = link_ ? link_->stepped() : nullptr;
    return joint ? fromSolver(joint->GetReactionForce(1.0f / time::stepLength)) : Vec2();
}

void Joint::rebuild() {
    if (link_) {
        link_->invalidate();
    }
}

void Joint::tune(float& setting, float value) {
    // The order matters: a refused value never reaches the exchange, and the exchange comes before
    // the link test so that a disabled joint stores the value too.
    if (accept(sound(value), *this, "joint setting") && std::exchange(setting, value) != value &&
        link_) {
        link_->tune();
    }
}

void Joint::tune(bool& setting, bool value) {
    if (std::exchange(setting, value) != value && link_) {
        link_->tune();
    }
}

std::optional<JointSite> Joint::site() const {
    World::shared()->flush();
    return JointLink::siteOf(*this);
}

void Joint::whenEnabled() {
    link_ = std::make_unique<JointLink>(*this);
}

void Joint::whenDisabled() {
    link_.reset();
}

void Joint::describe(TypeBuilder<Joint>& type) {
    // An automatic flag follows the value that switches it off, so that a copy keeps it.
    type.property("connectedBody", &Joint::connectedBody, &Joint::setConnectedBody)
        .property("anchor", &Joint::anchor, &Joint::setAnchor)
        .property("connectedAnchor", &Joint::connectedAnchor, &Joint::setConnectedAnchor)
        .property("autoConnectedAnchor", &Joint::autoConnectedAnchor,
                  &Joint::setAutoConnectedAnchor)
        .property("collideConnected", &Joint::collideConnected, &Joint::setCollideConnected);
}

void MotorJoint::setLimits(Vec2 limits) {
    // Each end is checked on its own, so one may be refused while the other is stored. A lower end
    // above the upper one is kept as given, and sorted only when it is applied.
    tune(limits_.x, limits.x);
    tune(limits_.y, limits.y);
}

void MotorJoint::describe(TypeBuilder<MotorJoint>& type) {
    type.base<Joint>()
        .property("motorEnabled", &MotorJoint::motorEnabled, &MotorJoint::setMotorEnabled)
        .property("motorSpeed", &MotorJoint::motorSpeed, &MotorJoint::setMotorSpeed)
        .property("maxMotorForce", &MotorJoint::maxMotorForce, &MotorJoint::setMaxMotorForce)
        .property("limitsEnabled", &MotorJoint::limitsEnabled, &MotorJoint::setLimitsEnabled)
        .property("limits", &MotorJoint::limits, &MotorJoint::setLimits)
        .method("setMotorSpeed", &MotorJoint::setMotorSpeed);
}

}  // namespace engine
