/*
 * Drives a body along the ground with a force that shrinks as the body nears the wanted speed.
 * GroundMotion reduces the velocities to one speed along the surface, and its effort scales the
 * force that the longest AddForceToTarget applies; the other overloads end up there. Used as a
 * component, the class instead reads tilt or keys in each physics step and pushes its stored body
 * directly. In both cases the mass is multiplied in, so maxForce acts as an acceleration.
 */
#include "characters/walk_force.hpp"

#include <algorithm>

#include "engine/input/input.hpp"
#include "engine/physics/body.hpp"

namespace quillon {

namespace {

// A share of the full tilt, not an angle. Below it the keys decide.
constexpr float tiltDeadZone = 0.5f;

struct ForceStatics {
    bool printNextForce = false;
};

}  // namespace

// The tangent is the normal turned clockwise, so flat ground with normal (0, 1) gives (1, 0) and
// positive speeds go right. The members must stay declared in this order, because each initializer
// uses the ones before it.
GroundMotion::GroundMotion(Vec2 velocity, Vec2 groundNormal, const engine::Body* ground,
                           Vec2 touchPos)
    : tangent(groundNormal.y, -groundNormal.x),
      groundSpeed(ground ? glm::dot(ground->velocityAt(touchPos), tangent) : 0.0f),
      speed(glm::dot(velocity, tangent) - groundSpeed) {}

// With maxVel 4, dir 1 and speed 3, the gap is 1 and the effort 0.25. If maxForce is 400 and a
// step lasts 0.02, that would add 2, so the effort is halved to 0.125, which adds exactly 1.
float GroundMotion::effortToward(float maxVel, float dir, float maxForce) const {
    const float gap = maxVel * dir - speed;
    const float effort = std::min(1.0f, gap / maxVel);
    // A slow walk under a strong force would be pushed past its speed, and swing ever wider.
    const float reach = std::abs(effort) * maxForce * engine::time::stepLength;
    // With no gap the reach is 0 as well, so the division is not made.
    return reach > std::abs(gap) ? effort * std::abs(gap) / reach : effort;
}

float NVWalkForceCalculations::AddForceToTarget(engine::Body& body, float maxVel, Vec2 forceOffset,
                                                float maxForce, float dir, Vec2 groundNormal,
                                                Vec2 touchPos, engine::Body* ground,
                                                bool slowDownEnabled) {
    const GroundMotion motion(body.velocity(), groundNormal, ground, touchPos);
    // The limit is maxVel itself, not maxVel * dir. A dir of 0 is therefore not too fast, and
    // brakes the body toward the ground's speed.
    const bool tooFast =
        (dir > 0.0f && motion.speed > maxVel) || (dir < 0.0f && motion.speed < -maxVel);
    // Leaving here for a maxVel of 0 also keeps effortToward from dividing by it.
    if (maxVel == 0.0f || (tooFast && !slowDownEnabled)) {
        return motion.groundSpeed;
    }

    const Vec2 force =
        motion.tangent * (motion.effortToward(maxVel, dir, maxForce) * maxForce * body.mass());
    // The exchange clears the request as it reads it. The flag is shared, so whichever body is
    // pushed next gets logged.
    if (std::exchange(engine::shared<ForceStatics>().printNextForce, false)) {
        engine::log::info("({}, {}) {}", force.x, force.y, maxVel * dir);
    }
    const Vec2 point = body.worldPoint(forceOffset);
    // The ground takes the opposite force at the same point, so the pair adds no momentum.
    body.addForceAt(force, point);
    if (ground) {
        ground->addForceAt(-force, point);
    }
    return motion.groundSpeed;
}

float NVWalkForceCalculations::AddForceToTarget(engine::Body& body, float maxVel, Vec2 forceOffset,
                                                float maxForce, float dir, Vec2 groundNormal,
                                                engine::Body* ground) {
    return AddForceToTarget(body, maxVel, forceOffset, maxForce, dir, groundNormal, {}, ground,
                            false);
}

float NVWalkForceCalculations::addForceToTarget(float dir, Vec2 groundNormal,
                                                engine::Body* ground) const {
    return AddForceToTarget(*rb, maxVel, forceOffset, maxForce, dir, groundNormal, ground);
}

float NVWalkForceCalculations::addForceToTarget(float dir, Vec2 groundNormal, Vec2 touchPos,
                                                engine::Body* ground) const {
    return AddForceToTarget(*rb, maxVel, forceOffset, maxForce, dir, groundNormal, touchPos, ground,
                            false);
}

Ref<NVWalkForceCalculations> NVWalkForceCalculations::construct(engine::Body& body,
                                                                float maxTiltDegrees,
                                                                float maxForce, float maxVel,
                                                                Vec2 forceOffset) {
    const auto pusher = body.addComponent<NVWalkForceCalculations>();
    pusher->rb = body;
    // readPush compares this with the x of a unit vector, which is a sine too: 30 degrees become
    // 0.5.
    pusher->maxTilt = std::sin(maxTiltDegrees * engine::radiansPerDegree);
    pusher->maxForce = maxForce;
    pusher->maxVel = maxVel;
    pusher->forceOffset = forceOffset;
    return pusher;
}

void NVWalkForceCalculations::printNextForce() {
    engine::shared<ForceStatics>().printNextForce = true;
}

// With maxTilt 0.5, a tilt of 0.3 gives a push of 0.6, while 0.2 gives 0.4 and falls through to
// the keys. D wins when both keys are held. maxTilt must be above 0, as it divides.
float NVWalkForceCalculations::readPush() const {
    using engine::input::Key;
    const float tilt = engine::normalized(engine::input::acceleration()).x;
    const float push = engine::clamp(tilt, -maxTilt, maxTilt) / maxTilt;
    if (std::abs(push) >= tiltDeadZone) {
        return push;
    }
    if (engine::input::held(Key::D)) {
        return 1.0f;
    }
    return engine::input::held(Key::A) ? -1.0f : 0.0f;
}

void NVWalkForceCalculations::eachPhysicsStep() {
    const float push = readPush();
    const float side = engine::sign(push);
    // Only speed in the direction of the push counts, so a body moving left at any speed can still
    // be pushed right.
    if (push != 0.0f && rb->velocity().x * side <= maxVel) {
        // The side mirrors the offset's x, so the force acts at matching points for left and
        // right.
        rb->addForceAt({push * maxForce * rb->mass(), 0.0f},
                       rb->position() + forceOffset * Vec2(side, 1.0f));
    }
}

void NVWalkForceCalculations::describe(engine::TypeBuilder<NVWalkForceCalculations>& type) {
    type.field("maxTilt", &NVWalkForceCalculations::maxTilt)
        .field("maxForce", &NVWalkForceCalculations::maxForce)
        .field("rb", &NVWalkForceCalculations::rb)
        .field("maxVel", &NVWalkForceCalculations::maxVel)
        .field("forceOffset", &NVWalkForceCalculations::forceOffset);
}
ENGINE_REGISTER(NVWalkForceCalculations);

}  // namespace quillon
