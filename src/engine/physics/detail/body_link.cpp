/*
 * Keeps a scene body and its solver body in agreement through three poses: the solver's own, the
 * one before the last step, and the one the transform is known to hold. Changes to the transform
 * or the mass raise a stale flag and queue the link; refresh later adopts just what differs from
 * the shown pose. Around a step, beforeSolve turns a requested destination into velocity, and
 * afterSolve puts the old velocity back. The show method then writes the result, blended if the
 * owner wants it, to the transform.
 */
#include "engine/physics/detail/body_link.hpp"

#include "engine/core.hpp"
#include "engine/physics/body.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/fixtures.hpp"
#include "engine/physics/detail/joint_link.hpp"
#include "engine/physics/detail/shape.hpp"
#include "engine/physics/detail/world.hpp"

namespace engine::physics::detail {
namespace {

constexpr float fullTurn = 2.0f * pi;
constexpr float angleTolerance = 1e-4f;
// Used when no solid collider gives any area: a mass of 2 then gets an inertia of 0.5 about its
// centre.
constexpr float shapelessInertia = 0.25f;  // For each unit of mass.

b2BodyType solverType(BodyKind kind) {
    switch (kind) {
        case BodyKind::Dynamic:
            return b2_dynamicBody;
        case BodyKind::Kinematic:
            return b2_kinematicBody;
        case BodyKind::Static:
            break;
    }
    return b2_staticBody;
}

/// A position does not survive the trip through its parents' matrices exactly.
bool samePlace(Vec2 a, Vec2 b) {
    return glm::distance(a, b) <= 2e-5f + 1e-6f * glm::length(a);
}

}  // namespace

BodyLink::BodyLink(Body& owner) : owner(owner), world_(World::shared()) {
    if (const Pose pose = poseOf(owner);
        accept(sound(pose.position) && sound(pose.angle), owner, "position")) {
        shown_ = previous_ = pose;
    }
    b2BodyDef settings;
    settings.position = toSolver(shown_.position);
    settings.angle = shown_.angle;
    native_ = world_->solver.CreateBody(&settings);
    configure();
    native_->SetLinearVelocity(toSolver(owner.firstVelocity_));
    native_->SetAngularVelocity(owner.firstAngularVelocity_ * radiansPerDegree);
    // A collider belongs to the nearest body at or above it, so those below may have to change
    // over to this one.
    for (const Ref<Collider>& collider : owner.componentsInChildren<Collider>()) {
        if (Shape* shape = Shape::of(*collider)) {
            shape->invalidate();
        }
    }
}

BodyLink* BodyLink::of(const Body& body) {
    if (!body.link_ && !body.gone_ && body.object().isActive()) {
        body.link_ = std::make_unique<BodyLink>(const_cast<Body&>(body));
    }
    return body.link_.get();
}

BodyLink::~BodyLink() {
    // A copy, since invalidate takes the joint out of this list. Joints must go before the body,
    // because Box2D destroys a body's joints along with it, which would leave their links with
    // dangling pointers.
    for (JointLink* joint : std::vector(joints)) {
        joint->invalidate();
    }
    for (Shape* shape : std::vector(shapes)) {
        shape->leaveBody();
    }
    world_->forget(*this);
    world_->solver.DestroyBody(native_);
}

b2Body& BodyLink::current() {
    world_->flush();
    return *native_;
}

Pose BodyLink::pose() const {
    return {fromSolver(native_->GetPosition()), native_->GetAngle()};
}

void BodyLink::configure() {
    const b2BodyType type = solverType(owner.kind());
    const bool simulated = owner.simulated() && owner.enabled() && owner.object().isActive();
    if (type != native_->GetType()) {
        world_->setMovable(*this, type != b2_staticBody);
        native_->SetType(type);
        if (type == b2_dynamicBody) {
            // A body that is let go must not be pinned for a step by the last move it was given.
            destination.reset();
            finalAngle.reset();
        }
        // The body type decides between a rim and convex pieces, see solvedAsRim, so the fixtures
        // have to be made again.
        for (Shape* shape : shapes) {
            shape->invalidateFixtures();
        }
    }
    if (simulated != native_->IsEnabled()) {
        for (Shape* shape : shapes) {
            shape->withdraw();
        }
        native_->SetEnabled(simulated);
        previous_ = pose();
        destination.reset();
        finalAngle.reset();
    }
    native_->SetLinearDamping(owner.drag());
    native_->SetAngularDamping(owner.angularDrag());
    native_->SetGravityScale(owner.gravityScale());
    native_->SetFixedRotation(owner.freezeRotation());
    native_->SetBullet(owner.continuous());
    native_->SetAwake(true);
    if (owner.freezeX() != (rail_ != nullptr)) {
        refreshRail();
    }
    // Box2D works out its own mass from the fixtures when the type or the fixed rotation changes,
    // so the owner's mass has to be set again after them.
    invalidateMass();
}

void BodyLink::invalidateMass() {
    massStale_ = true;
    world_->enqueue(*this);
}

void BodyLink::transformChanged() {
    if (world_->showing) {
        world_->noteShown(owner.transform());
        world_->displace(*this);
        return;
    }
    transformStale_ = true;
    world_->enqueue(*this);
}

void BodyLink::teleport(const Pose& target) {
    world_->flush();
    const Pose from = pose();
    moveNative(target);
    world_->showWith(
        [&] {
            world_->shower = this;
            if (target.position != from.position) {
                showPosition(owner, shown_.position = target.position);
            }
            if (target.angle != from.angle) {
                showAngle(owner, shown_.angle = target.angle);
            }
        },
        1.0f);
}

void BodyLink::refresh() {
    if (std::exchange(transformStale_, false)) {
        adoptTransform();
    }
}

void BodyLink::refreshMass() {
    // The flag is cleared for other body types too; configure raises it again when the body turns
    // dynamic.
    if (!std::exchange(massStale_, false) || native_->GetType() != b2_dynamicBody) {
        return;
    }
    AreaMoments moments;
    for (const Shape* shape : shapes) {
        if (!shape->trigger) {
            moments.add(shape->local);
        }
    }
    Vec2 centroid{0.0f};
    float spread = shapelessInertia;
    if (moments.area > 0.0f) {
        centroid = moments.firstMoment / moments.area;
        // Moves the second moment from the origin to the centroid: for a unit square centred on
        // (2, 0) it is 4.167 per area, less 4, which leaves 0.167.
        spread = moments.secondMoment / moments.area - glm::dot(centroid, centroid);
    }
    const Vec2 center = owner.centerOfMass_.value_or(centroid);
    // The solver takes the centre's share off again, which must leave something after rounding.
    const float offset = glm::dot(center, center);
    spread = std::max({spread, 1e-4f, offset * 1e-4f});

    // SetMassData alters the linear velocity when the centre of a spinning body shifts, so it is
    // put back afterwards.
    const b2Vec2 velocity = native_->GetLinearVelocity();
    const b2MassData mass{owner.mass(), toSolver(center), owner.mass() * (spread + offset)};
    native_->SetMassData(&mass);
    native_->SetLinearVelocity(velocity);
    for (JointLink* joint : joints) {
        joint->tune();
    }
}

// A wheel joint to the ground along the y axis stops sideways motion but leaves height and
// rotation free. It holds the x at which it was made, so moveNative has to rebuild it after a jump
// in position.
void BodyLink::refreshRail() {
    if (rail_) {
        world_->solver.DestroyJoint(std::exchange(rail_, nullptr));
    }
    if (owner.freezeX()) {
        b2WheelJointDef rail;
        rail.Initialize(world_->ground, native_, native_->GetWorldCenter(), {0.0f, 1.0f});
        // By default Box2D lets no two jointed bodies collide, and this body must still be able to
        // hit anything attached to the ground body.
        rail.collideConnected = true;
        rail_ = world_->solver.CreateJoint(&rail);
    }
}

void BodyLink::adoptTransform() {
    const Pose written = poseOf(owner);
    if (!accept(sound(written.position) && sound(written.angle), owner, "position")) {
        return;
    }
    // What was not written may hold a blend of two steps, and must not reach the solver.
    Pose target = pose();
    if (!samePlace(written.position, shown_.position)) {
        target.position = shown_.position = written.position;
    }
    // The shortest turn, so that whole turns in the solver's angle survive: shown 6.2 and written
    // 0.1 give a turn of 0.183 and a new angle of 6.383, not a spin back by 6.1.
    if (const float turn = std::remainder(written.angle - shown_.angle, fullTurn);
        std::abs(turn) > angleTolerance) {
        target.angle = shown_.angle += turn;
    }
    moveNative(target);
    for (JointLink* joint : std::vector(joints)) {
        joint->checkScale();
    }
}

void BodyLink::moveNative(const Pose& target) {
    const Pose from = pose();
    if (target == from) {
        return;
    }
    native_->SetTransform(toSolver(target.position), target.angle);
    native_->SetAwake(true);
    // Only the part that jumped drops its old value, so show does not sweep across the jump yet
    // still blends the other part.
    if (target.angle != from.angle) {
        previous_.angle = target.angle;
    }
    if (target.position != from.position) {
        previous_.position = target.position;
        refreshRail();
    }
    for (Shape* shape : shapes) {
        shape->placed();
    }
}

void BodyLink::beforeSolve(float seconds) {
    previous_ = pose();
    velocityBeforeSolve = fromSolver(native_->GetLinearVelocity());
    spinBeforeSolve_ = native_->GetAngularVelocity();
    awakeBeforeSolve_ = native_->IsAwake();
    if (destination) {
        // Covers the whole way within the step, pushing what it meets: 0.5 units in 0.02 seconds
        // make a velocity of 25.
        native_->SetLinearVelocity(toSolver((*destination - previous_.position) / seconds));
    }
    if (finalAngle) {
        native_->SetAngularVelocity((*finalAngle - previous_.angle) / seconds);
    }
}

bool BodyLink::afterSolve() {
    // The solver moves no body that slept throughout.
    if (!awakeBeforeSolve_ && !native_->IsAwake() && !destination && !finalAngle) {
        return false;
    }
    if (destination || finalAngle) {
        // Only a kinematic body is put exactly on its destination; a dynamic one stays where
        // contacts and joints left it.
        if (native_->GetType() == b2_kinematicBody) {
            // The solver has a top speed, which a long move would not get past.
            native_->SetTransform(toSolver(destination.value_or(pose().position)),
                                  finalAngle.value_or(pose().angle));
        }
        if (std::exchange(destination, std::nullopt)) {
            native_->SetLinearVelocity(toSolver(velocityBeforeSolve));
        }
        if (std::exchange(finalAngle, std::nullopt)) {
            native_->SetAngularVelocity(spinBeforeSolve_);
        }
    }
    if (pose() == previous_) {
        return false;
    }
    for (Shape* shape : shapes) {
        shape->follow();
    }
    return true;
}

void BodyLink::show(float blend) {
    Pose target = pose();
    if (blend < 1.0f && owner.interpolated()) {
        target = {glm::mix(previous_.position, target.position, blend),
                  previous_.angle + (target.angle - previous_.angle) * blend};
    }
    world_->shower = this;
    if (target.position != shown_.position) {
        showPosition(owner, target.position);
    }
    if (target.angle != shown_.angle) {
        showAngle(owner, target.angle);
    }
    world_->shower = nullptr;
    shown_ = target;
}

// An ancestor has carried the transform along, so shown_ first takes over what it now holds. An
// enabled body that is dynamic or has moved then writes its own pose over that. One at rest or
// switched off is taken along instead, but only at a full blend, since the solver must not receive
// a pose between two steps.
void BodyLink::followAncestor(float blend) {
    const Pose carried = poseOf(owner);
    const bool resting = native_->GetType() != b2_dynamicBody && pose() == previous_;
    shown_ = {carried.position,
              shown_.angle + std::remainder(carried.angle - shown_.angle, fullTurn)};
    if (native_->IsEnabled() && !resting) {
        show(blend);
    } else if (blend >= 1.0f && sound(shown_.position) && sound(shown_.angle)) {
        moveNative(shown_);
    }
}

}  // namespace engine::physics::detail
