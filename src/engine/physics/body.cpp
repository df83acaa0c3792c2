/*
 * Keeps the authored settings of a rigid body and carries them, along with motion and forces, to
 * the Box2D body behind its link. Setters check a value, store it and have an existing link
 * configure itself. Position and velocity are read from and written to the solver when there is a
 * link; otherwise the transform or the stored first velocities serve instead. Some methods ask for
 * the link through `link()`, while others look at `link_` and are content with what is already
 * there.
 */
#include "engine/physics/body.hpp"

#include "engine/core.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/detail/body_link.hpp"
#include "engine/physics/detail/fixtures.hpp"
#include "engine/physics/detail/shape.hpp"
#include "engine/physics/detail/world.hpp"
#include "engine/physics/list_queries.hpp"

namespace engine {

using namespace physics::detail;

namespace {

// Keeps the stored mass above zero, as `addImpulse` divides by it. A mass of 0 is stored as
// 0.0001.
constexpr float leastMass = 1e-4f;

}  // namespace

Body::Body() = default;
// Defined here, where `BodyLink` is a complete type, as destroying the `unique_ptr` to it
// requires.
Body::~Body() = default;

// Callers take a non-null answer to mean that `link_` is set, and go on with `link_` itself.
BodyLink* Body::link() const {
    return BodyLink::of(*this);
}

// The value is stored in any case, but the link is configured only when it differs from the old
// one, so repeating a setting is cheap.
template <class T>
void Body::change(T& setting, T value) {
    if (std::exchange(setting, value) != value && link_) {
        link_->configure();
    }
}

// The check has to come before the clamp, because `std::max` would let a NaN through. A drag of -2
// passes the check and is stored as 0.
void Body::changeAmount(float& setting, float value, float least, const char* what) {
    if (accept(sound(value), *this, what)) {
        change(setting, std::max(value, least));
    }
}

void Body::setKind(BodyKind kind) {
    change(kind_, kind);
}

// False makes the body dynamic whatever it was before, a static one included.
void Body::setKinematic(bool kinematic) {
    setKind(kinematic ? BodyKind::Kinematic : BodyKind::Dynamic);
}

void Body::setSimulated(bool simulated) {
    change(simulated_, simulated);
}

void Body::setMass(float mass) {
    changeAmount(mass_, mass, leastMass, "mass");
}

void Body::setDrag(float drag) {
    changeAmount(drag_, drag, 0.0f, "drag");
}

void Body::setAngularDrag(float drag) {
    changeAmount(angularDrag_, drag, 0.0f, "drag");
}

void Body::setGravityScale(float scale) {
    // No lower bound: a negative scale is allowed and turns gravity round for this body.
    changeAmount(gravityScale_, scale, -infinity, "gravity scale");
}

void Body::setFreezeRotation(bool frozen) {
    change(freezeRotation_, frozen);
}

void Body::setFreezeX(bool frozen) {
    change(freezeX_, frozen);
}

void Body::setContinuous(bool continuous) {
    change(continuous_, continuous);
}

// The solver's position may differ from the one the transform shows, which can be a blend of two
// steps.
Vec2 Body::position() const {
    return link() ? fromSolver(link_->current().GetPosition()) : poseOf(*this).position;
}

void Body::setPosition(Vec2 position) {
    if (!accept(sound(position), *this, "position")) {
        return;
    }
    if (link()) {
        // A teleport takes a whole pose, so the angle is read back from the solver to stay as it
        // is.
        link_->teleport({position, link_->current().GetAngle()});
    } else {
        showPosition(*this, position);
    }
}

float Body::rotation() const {
    return (link() ? link_->current().GetAngle() : poseOf(*this).angle) * degreesPerRadian;
}

void Body::setRotation(float degrees) {
    if (!accept(sound(degrees), *this, "rotation")) {
        return;
    }
    if (link()) {
        link_->teleport({position(), degrees * radiansPerDegree});
    } else {
        showAngle(*this, degrees * radiansPerDegree);
    }
}

// Only notes the goal on the link. A second call before it is used replaces the first, and without
// a link the call has no effect.
void Body::moveTo(Vec2 position) {
    if (accept(sound(position), *this, "position") && link()) {
        link_->destination = position;
    }
}

void Body::turnTo(float degrees) {
    if (accept(sound(degrees), *this, "rotation") && link()) {
        link_->finalAngle = degrees * radiansPerDegree;
    }
}

Vec2 Body::velocity() const {
    return link_ ? fromSolver(link_->native().GetLinearVelocity()) : firstVelocity_;
}

void Body::setVelocity(Vec2 velocity) {
    if (!accept(sound(velocity), *this, "velocity")) {
        return;
    }
    if (link_) {
        link_->native().SetLinearVelocity(toSolver(velocity));
    } else {
        firstVelocity_ = velocity;
    }
}

float Body::angularVelocity() const {
    return link_ ? link_->native().GetAngularVelocity() * degreesPerRadian : firstAngularVelocity_;
}

void Body::setAngularVelocity(float degreesPerSecond) {
    // A frozen rotation ignores a new spin without a log line, but only on dynamic bodies;
    // kinematic and static ones take it.
    if (!accept(sound(degreesPerSecond), *this, "velocity") ||
        (freezeRotation_ && !isKinematic())) {
        return;
    }
    if (link_) {
        link_->native().SetAngularVelocity(degreesPerSecond * radiansPerDegree);
    } else {
        firstAngularVelocity_ = degreesPerSecond;
    }
}

Vec2 Body::velocityAt(Vec2 point) const {
    const Vec2 arm = point - worldCenterOfMass();
    return velocity() + Vec2(-arm.y, arm.x) * (angularVelocity() * radiansPerDegree);
}

// Acts at the centre of mass, so it causes no turning.
void Body::addForce(Vec2 force) {
    addForceAt(force, worldCenterOfMass());
}

void Body::addForceAt(Vec2 force, Vec2 point) {
    if (accept(sound(force) && sound(point), *this, "force") && link()) {
        // The last argument tells Box2D whether to wake the body; a zero force lets a sleeping one
        // sleep on.
        link_->current().ApplyForce(toSolver(force), toSolver(point), force != Vec2());
    }
}

void Body::addTorque(float torque) {
    if (accept(sound(torque), *this, "torque") && link()) {
        link_->current().ApplyTorque(torque, torque != 0.0f);
    }
}

void Body::addImpulse(Vec2 impulse) {
    if (accept(sound(impulse), *this, "impulse") && !isKinematic()) {
        // Divides by the authored mass: an impulse of (6, 0) on a mass of 2 adds (3, 0). Going
        // through `setVelocity` makes it work before there is a link, too.
        setVelocity(velocity() + impulse / mass_);
    }
}

// Splits the impulse into a push of the whole body and a spin about its centre of mass. An arm of
// (2, 0) and an impulse of (0, 3) give a spin of 6, counter-clockwise.
void Body::addImpulseAt(Vec2 impulse, Vec2 point) {
    addImpulse(impulse);
    addAngularImpulse(cross(point - worldCenterOfMass(), impulse));
}

void Body::addAngularImpulse(float impulse) {
    if (accept(sound(impulse), *this, "impulse") && link()) {
        link_->current().ApplyAngularImpulse(impulse, impulse != 0.0f);
    }
}

Vec2 Body::centerOfMass() const {
    return link() ? fromSolver(link_->current().GetLocalCenter()) : centerOfMass_.value_or(Vec2());
}

void Body::setCenterOfMass(Vec2 local) {
    if (accept(sound(local), *this, "centre of mass")) {
        // An empty optional differs from one that holds zero, so setting (0, 0) for the first time
        // still configures the link.
        change(centerOfMass_, std::optional(local));
    }
}

Vec2 Body::worldCenterOfMass() const {
    return link() ? fromSolver(link_->current().GetWorldCenter()) : worldPoint(centerOfMass());
}

Vec2 Body::worldPoint(Vec2 local) const {
    return position() + worldVector(local);
}

// Undoes `worldPoint` in reverse order, shifting first and turning after. For a body at (1, 0)
// turned by 90 degrees, the world point (1, 2) is (2, 0) locally.
Vec2 Body::localPoint(Vec2 world) const {
    return localVector(world - position());
}

Vec2 Body::worldVector(Vec2 local) const {
    return rotated(local, rotation());
}

Vec2 Body::localVector(Vec2 world) const {
    return rotated(world, -rotation());
}

bool Body::isAwake() const {
    return link() && link_->current().IsAwake();
}

void Body::wake() {
    if (link_) {
        link_->native().SetAwake(true);
    }
}

std::vector<ContactPoint> Body::contacts() const {
    std::vector<ContactPoint> points;
    physics::readContacts(*this, points);
    return points;
}

bool Body::isTouching(const Collider& other) const {
    // Asks each collider that the link holds; without a link nothing is touched.
    return link_ && std::ranges::any_of(link_->shapes, [&](const Shape* shape) {
               return shape->owner.isTouching(other);
           });
}

void Body::whenEnabled() {
    if (link()) {
        link_->configure();
    }
}

// Clears the velocities in the solver, so the body does not take up its old motion when it is
// enabled again.
void Body::whenDisabled() {
    if (link_) {
        link_->native().SetLinearVelocity(b2Vec2_zero);
        link_->native().SetAngularVelocity(0.0f);
        link_->configure();
    }
}

void Body::whenDestroyed() {
    // Raised before the link goes, so that whatever runs during its destruction already sees it.
    gone_ = true;
    link_.reset();
}

void Body::whenMoved() {
    if (link_) {
        link_->transformChanged();
    }
}

// A `property` is bound to a getter and a setter, so writes through it are handled as above; a
// `field` is bound to the member itself.
void Body::describe(TypeBuilder<Body>& type) {
    type.property("kind", &Body::kind, &Body::setKind)
        .property("simulated", &Body::simulated, &Body::setSimulated)
        .property("mass", &Body::mass, &Body::setMass)
        .property("drag", &Body::drag, &Body::setDrag)
        .property("angularDrag", &Body::angularDrag, &Body::setAngularDrag)
        .property("gravityScale", &Body::gravityScale, &Body::setGravityScale)
        .property("freezeRotation", &Body::freezeRotation, &Body::setFreezeRotation)
        .property("freezeX", &Body::freezeX, &Body::setFreezeX)
        .property("continuous", &Body::continuous, &Body::setContinuous)
        .field("interpolated", &Body::interpolated_)
        .field("centerOfMass", &Body::centerOfMass_)
        .method("setKinematic", &Body::setKinematic)
        .method("setSimulated", &Body::setSimulated)
        .method("setVelocity", &Body::setVelocity)
        .method("wake", &Body::wake);
}
ENGINE_REGISTER(Body);

}  // namespace engine
