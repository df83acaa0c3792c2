/*
 * Moves the camera once a frame, in `afterFrame`: `targetPos` picks the goal, `approach` steps
 * toward it on each axis, and `setCamPos` applies the extra rule and then the bounds.
 * `updateSpeed` measures the target's velocity afterwards, so the look-ahead in `getPosForTarget`
 * uses the value from the frame before. `_speedState` carries that velocity between frames.
 */
#include "level_objects/camera/camera.hpp"

#include "engine/render/camera.hpp"

namespace quillon {
namespace {

/// Approach rates are given for frames of this rate.
constexpr float referenceFrameRate = 60.0f;
// The share of each new measurement that is blended in per frame: from rest, a steady speed of 10
// reads as 2, then 3.6.
constexpr float velocitySmoothing = 0.2f;
constexpr float springStiffness = 40.0f;

// Damps the old velocity, adds the pull, then moves by the new velocity. With `from` 0, `target`
// 1, no velocity, `frequency` 1 and a frame of 0.02 s, the velocity becomes 0.8 and the result
// 0.016. The caller must keep `velocity` between calls.
template <class T>
T springStep(T from, T target, T& velocity, float damping, float frequency) {
    const float dt = engine::time::delta();
    velocity *= 1.0f - damping;
    velocity += (target - from) * springStiffness * frequency * frequency * dt;
    return from + velocity * dt;
}

}  // namespace

void KXCamera::describe(engine::TypeBuilder<KXCamera>& type) {
    type.field("point", &KXCamera::point)
        .field("minBounds", &KXCamera::minBounds)
        .field("maxBounds", &KXCamera::maxBounds)
        .field("ZoomedZ", &KXCamera::ZoomedZ)
        .field("followFuturoPos", &KXCamera::followFuturoPos)
        .field("maxFutureOffset", &KXCamera::maxFutureOffset)
        .field("extraCameras", &KXCamera::extraCameras)
        .field("target", &KXCamera::target_)
        .field("offset", &KXCamera::offset)
        .field("followAmount", &KXCamera::followAmount)
        .field("currentApproachRate", &KXCamera::currentApproachRate)
        .field("approachRate", &KXCamera::approachRate);
}
ENGINE_REGISTER(KXCamera);

void KXCamera::CameraPosModifyArgs::setProperties(bool immediate, Vec3 oldPos, Vec3 newPos,
                                                  Vec3 target, Vec2 halfFrame, Vec2 appliedOffset) {
    immediateMode = immediate;
    oldCameraPos = oldPos;
    newCameraPos = newPos;
    targetPos = target;
    halfFrameSize = halfFrame;
    lastAppliedOffset = appliedOffset;
}

Ref<KXCamera> KXCamera::Shared() {
    auto& instance = engine::shared<Ref<KXCamera>>();
    if (!instance) {
        // A main camera must exist when no instance is registered yet.
        const Ref<engine::Camera> main = engine::Camera::main();
        const Ref<KXCamera> found = main->componentInParents<KXCamera>();
        instance = found ? found : main->addComponent<KXCamera>();
    }
    return instance;
}

void KXCamera::whenCreated() {
    // Registered here, so `Shared` needs no search; a camera created later takes over.
    engine::shared<Ref<KXCamera>>() = this;
    cam()->fieldOfView = FOV_DEGREE;
    scaleMatrix(*cam(), !extraCameras.empty());
    for (const Ref<engine::Camera>& extra : extraCameras) {
        scaleMatrix(*extra, true);
    }
    // The authored depth becomes the one used when following a target.
    defaultZ = position().z;
}

void KXCamera::scaleMatrix(engine::Camera& camera, bool scaleForVR) {
    if (scaleForVR) {
        const Mat4 halfWidth = engine::compose({}, {}, {0.5f, 1.0f, 1.0f});
        camera.setProjection(halfWidth * camera.projection());
    }
}

Ref<engine::Camera> KXCamera::cam() const {
    return component<engine::Camera>();
}

void KXCamera::setExtraRule(Rule rule) {
    extraRule_ = std::move(rule);
    // A new rule must not inherit the rotation left by the last one.
    modifyArgs_.newRotation = Quat();
}

void KXCamera::setTarget(engine::Transform* target) {
    if (target_ && !target) {
        // Without a target `getPosForTarget` returns `point`, so it has to hold the current
        // position. Clearing an already empty target leaves `point` alone.
        point = position();
    }
    target_ = target;
}

void KXCamera::releaseTarget() {
    setTarget(nullptr);
    setExtraRule({});
    point = position();
}

// Does not choose the target; `setTarget` does that.
void KXCamera::followTarget(Vec3 followTightness, float targetVelocityEffector) {
    setCurrentApproach(followTightness);
    _speedState.velocityEffector = targetVelocityEffector;
    _state = State::followingTarget;
}

void KXCamera::stayAtPoint(Vec3 newPoint, Vec3 followTightness) {
    setCurrentApproach(followTightness);
    point = newPoint;
    _state = State::stayingAtPoint;
    // Forgets the old velocity and target, so a later follow does not start with a stale
    // look-ahead.
    _speedState = {};
    _speedState.lastPos = newPoint;
}

void KXCamera::setCurrentApproach(Vec3 tightness) {
    for (int axis = 0; axis < 3; ++axis) {
        // Each axis is decided alone: {0.1, NaN, NaN} changes x and gives y and z their defaults.
        currentApproachRate[axis] =
            std::isnan(tightness[axis]) ? approachRate[axis] : tightness[axis];
    }
}

void KXCamera::goTargetImmediate() {
    const Vec3 goal = targetPos();
    // Moves first, because `setCamPos` works out the frame size from the current depth.
    setPosition(goal);
    setCamPos(goal, goal, true);
}

void KXCamera::shiftImmediate(Vec3 shift) {
    setPosition(position() + shift);
    // Keeps `updateSpeed` from taking the jump for motion: 100 units in a 0.02 s frame would read
    // as 5000 a second.
    _speedState.lastPos += Vec2(shift);
    point += shift;
}

void KXCamera::setBounds(const Rect& boundaries) {
    minBounds = boundaries.min();
    maxBounds = boundaries.max();
}

// With bounds from 0 to 10, a half size of 3 keeps the centre between 3 and 7. A half size of 6
// does not fit and always gives 6.
Vec3 KXCamera::ensureBounds(Vec3 pos, Vec2 halfSize) const {
    // The lower bound comes last, so it wins when the frame does not fit.
    return {glm::max(glm::min(Vec2(pos), maxBounds - halfSize), minBounds + halfSize), pos.z};
}

void KXCamera::switchUserState() {
    userState_ = userStateZoomed() ? UserState::Normal : UserState::Zoomed;
}

Vec3 KXCamera::targetPos() {
    Vec3 goal = point;
    // The user's zoom overrides the state and drops `offset`.
    if (userStateZoomed()) {
        goal = getPosForTarget(ZoomedZ, {});
    } else if (_state == State::followingTarget) {
        goal = getPosForTarget(defaultZ, offset);
    }
    return {goal.x, goal.y, convertZ(goal.z)};
}

Vec3 KXCamera::getPosForTarget(float z, Vec2 extraOffset) {
    if (!target_) {
        return point;
    }
    const Vec2 velocity = _speedState.velocity * _speedState.velocityEffector;
    // A velocity of 10 along x looks ahead 4 units, which the default limit cuts to 3.5.
    const Vec2 lookAhead =
        glm::clamp(velocity * followFuturoPos, -maxFutureOffset, maxFutureOffset);
    _speedState.lastAppliedOffset = lookAhead;
    const Vec2 followed = Vec2(target_->position()) + lookAhead + extraOffset;
    // Blends per axis between `point` and the followed position: with 4, 10 and a `followAmount`
    // of 0.25, the result is 5.5.
    return {followed + (Vec2(point) - followed) * (1.0f - followAmount), z};
}

void KXCamera::afterFrame() {
    const Vec3 goal = targetPos();
    Vec3 next = position();
    for (int axis = 0; axis < 3; ++axis) {
        next[axis] = approach(next[axis], goal[axis], currentApproachRate[axis]);
    }
    setCamPos(next, goal, false);
    updateSpeed();
    postUpdate(*this);
}

void KXCamera::setCamPos(Vec3 pos, Vec3 targetPosition, bool immediateMode) {
    const Vec2 halfFrame = calculateHalfFrameSize();
    Quat rotation;
    // The rule runs before `ensureBounds`, so its position is held to the bounds too.
    if (extraRule_) {
        modifyArgs_.setProperties(immediateMode, position(), pos, targetPosition, halfFrame,
                                  _speedState.lastAppliedOffset);
        extraRule_(modifyArgs_);
        pos = modifyArgs_.newCameraPos;
        rotation = modifyArgs_.newRotation;
    }
    // A NaN or infinite position is dropped and the camera stays put, though the rotation is still
    // set.
    if (engine::isFinite(pos)) {
        setPosition(ensureBounds(pos, halfFrame));
    }
    transform().setLocalRotation(rotation);
}

void KXCamera::updateSpeed() {
    if (!target_) {
        _speedState.velocity = {};
        return;
    }
    const Vec2 now = target_->position();
    const Vec2 before = std::exchange(_speedState.lastPos, now);
    // After a change of target the difference would be the gap between two objects, so this frame
    // only stores the new position.
    if (std::exchange(_speedState.target, target_) != target_) {
        return;
    }
    const Vec2 measured = (now - before) / engine::time::delta();
    _speedState.velocity = engine::lerp(
        _speedState.velocity, engine::isFinite(measured) ? measured : Vec2(), velocitySmoothing);
}

float KXCamera::approach(float from, float target, float amount) {
    // Compounds the rate over the frame's length: 0.027 closes 2.7% in a sixtieth of a second and
    // about 5.3% in a thirtieth.
    const float closed = 1.0f - std::pow(1.0f - amount, engine::time::delta() * referenceFrameRate);
    const float result = from + (target - from) * closed;
    if (std::isnan(result)) {
        engine::log::info("nan: {} {} {}", result, target, closed);
    }
    return result;
}

float KXCamera::spring(float from, float target, float& velocity, float damping, float frequency) {
    return springStep(from, target, velocity, damping, frequency);
}

Vec2 KXCamera::spring2D(Vec2& velocity, Vec2 from, Vec2 target, float damping, float frequency) {
    return springStep(from, target, velocity, damping, frequency);
}

float KXCamera::screenRatio() const {
    const Ref<engine::Camera> camera = cam();
    return camera->aspect() * camera->viewport.height / camera->viewport.width;
}

float KXCamera::convertZ(float z) const {
    return convertZ(z, screenRatio());
}

float KXCamera::convertZ(float z, float screenRatio) {
    // At a ratio of 1.2, a z of -10 becomes -12.5; `reverseConvertZ` turns it back into -10.
    return screenRatio >= MinScreenRatio ? z : z * MinScreenRatio / screenRatio;
}

float KXCamera::reverseConvertZ(float z) const {
    const float ratio = screenRatio();
    return ratio >= MinScreenRatio ? z : z * ratio / MinScreenRatio;
}

float KXCamera::CurrentZForAllScreens() const {
    return reverseConvertZ(transform().position().z);
}

Vec2 KXCamera::calculateHalfFrameSizeAt(float z) const {
    return calculateHalfFrameSizeForDistance(z - position().z);
}

Vec2 KXCamera::calculateHalfFrameSizeForDistance(float distance) const {
    // `yOverZ` is negative, so a plane in front, at a greater z, gets a positive size. At distance
    // 10 the half height is about 5.77. The factor must match `FOV_DEGREE`: 2 * tan(30°) is about
    // 1.1547.
    const float halfHeight = yOverZ * distance * -0.5f;
    return {halfHeight * cam()->aspect(), halfHeight};
}

Rect KXCamera::frameAt(float z) const {
    const Vec2 half = calculateHalfFrameSizeAt(z);
    return Rect::fromCorners(Vec2(position()) - half, Vec2(position()) + half);
}

}  // namespace quillon
