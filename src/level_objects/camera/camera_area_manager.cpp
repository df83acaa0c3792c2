/*
 * Turns reports from camera areas into settings on the shared camera and adds timed shakes to its
 * moves. An area stays active while characterStay keeps arriving; setActiveArea applies its follow
 * or fixed settings, and eachFrame counts down until an unreported area is dropped. The camera
 * comes back through its extra rule to applyRules, where the area's own rule runs before the
 * shakes. The shake objects are reused between calls, and init must create them before a shake is
 * requested.
 */
#include "level_objects/camera/camera_area_manager.hpp"

#include "engine/input/gamepad.hpp"
#include "foundation/actions/timed_callbacks.hpp"
#include "level_objects/camera/triangle_wave.hpp"

namespace quillon {
namespace {

constexpr float referenceFrameTime = 1.0f / 60.0f;
constexpr float rumbleStrength = 0.5f;

}  // namespace

ENGINE_REGISTER(KXCameraAreaManager);

void KXCameraAreaManager::Shake::restart(float duration, float newFrequency, Envelope envelope) {
    totalTime = duration;
    frequency = newFrequency;
    amplitudeCurve = envelope;
    time = 0.0f;
}

float KXCameraAreaManager::Shake::nextWave() {
    // Progress stays below 1 here, because applyRules drops a finished rule before running the
    // rest. That also keeps a shake of zero duration, which counts as done at once, from dividing
    // by zero.
    const float amplitude = amplitudeCurve ? amplitudeCurve(time / totalTime) : 1.0f;
    const float wave = triangleWave(time * frequency + 0.25f) * amplitude;
    time += engine::time::delta();
    return wave;
}

void KXCameraAreaManager::CameraShake::setParameters(float duration, float newFrequency,
                                                     Vec3 amount, Envelope envelope) {
    restart(duration, newFrequency, envelope);
    shakeAmount = amount;
}

Vec3 KXCameraAreaManager::CameraShake::rule(KXCamera::CameraPosModifyArgs& args) {
    // The offset is measured against 60 frames a second: a frame of 1/30 second counts as 2 and
    // doubles it. It is added to the position in args, so several shakes add up.
    const float frames = engine::time::delta() / referenceFrameTime;
    return args.newCameraPos + shakeAmount * nextWave() * engine::time::scale() * frames;
}

void KXCameraAreaManager::RotationalCameraShake::setParameters(float duration, float newFrequency,
                                                               float amount, Envelope envelope) {
    restart(duration, newFrequency, envelope);
    shakeAmount = amount;
}

Vec3 KXCameraAreaManager::RotationalCameraShake::rule(KXCamera::CameraPosModifyArgs& args) {
    const float degrees = nextWave() * shakeAmount * engine::degreesPerRadian;
    // nextWave has already moved the time on, so isDone can turn true within this call. The last
    // call then sets the identity rotation, and no tilt is left when applyRules removes the rule.
    args.newRotation = isDone() ? Quat() : engine::fromEuler({0.0f, 0.0f, degrees});
    return args.newCameraPos;
}

Ref<KXCameraAreaManager> KXCameraAreaManager::contruct(engine::Transform& parent,
                                                       float defaultCameraZ) {
    const auto manager =
        engine::createObject("camera area manager")->addComponent<KXCameraAreaManager>();
    manager->init(parent, defaultCameraZ);
    return manager;
}

void KXCameraAreaManager::init(engine::Transform& parent, float defaultCameraZ) {
    defaultCameraZ_ = defaultCameraZ;
    transform().setParent(&parent);
    transform().setLocalPosition({});
    firstTime_ = true;
    actionManager_ = std::make_shared<NVActionManager>();
    shake_ = std::make_shared<CameraShake>();
    shake2_ = std::make_shared<CameraShake>();
    rotationalCameraShake_ = std::make_shared<RotationalCameraShake>();
}

void KXCameraAreaManager::whenStarted() {
    // An area may have become active before the start, and the defaults must not replace its
    // settings.
    if (!activeArea_) {
        clearTarget();
    }
}

void KXCameraAreaManager::eachFrame() {
    if (activeArea_) {
        followAreaPoint();
    }
    // characterStay sets the count to 4, so four frames without a report bring it to 0 and the
    // fifth drops the area. Shorter gaps between reports cause no switch.
    if (--leftTolerance_ < 0) {
        setActiveArea(nullptr);
    }
    actionManager_->Update(engine::time::delta());
}

void KXCameraAreaManager::whenDisabled() {
    // The action manager is null until init has run. Rumble is stopped directly here, without
    // relying on the end callback of an action that is cut short.
    if (actionManager_ && actionManager_->count() > 0) {
        actionManager_->stopAllActions();
        engine::input::stopRumble();
    }
}

void KXCameraAreaManager::whenDestroyed() {
    const Ref<KXCamera> camera = engine::shared<Ref<KXCamera>>();
    // The rule is removed only if it belongs to this manager; one that another owner has installed
    // since then stays in place.
    if (camera && camera->extraRule().owner() == this) {
        camera->setExtraRule({});
    }
}

void KXCameraAreaManager::characterStay(KXCameraArea& area) {
    // On equal priority the active area keeps its place: against an active 2, a report with 2 is
    // ignored and one with 3 takes over. A report from the active area itself is never outranked
    // and renews the tolerance.
    const bool outranked =
        activeArea_ && activeArea_ != &area && activeArea_->priority >= area.priority;
    if (enabled() && !outranked) {
        setActiveArea(&area);
        leftTolerance_ = AREA_TOLERANCE_UPDATECOUNT;
    }
}

void KXCameraAreaManager::setActiveArea(KXCameraArea* area) {
    // Repeated reports of the same area end here, but an expired reference goes through the full
    // switch even when it compares equal.
    if (activeArea_ == area && !activeArea_.expired()) {
        return;
    }
    activeArea_ = area;
    KXCamera& camera = *KXCamera::Shared();
    // Installed before the early return for a null area, so shakes keep running in applyRules when
    // no area is active.
    camera.setExtraRule(bind(&KXCameraAreaManager::applyRules));
    if (!area) {
        clearTarget();
        return;
    }
    if (area->mode == KXCameraArea::Mode::Following) {
        camera.followTarget(area->followTightness, area->velocityMultiplayer);
        camera.offset = area->cameraPos;
        camera.followAmount = area->followRate;
        // Relies on activeArea_ having been assigned above, since it reads the point from there.
        followAreaPoint();
    } else {
        camera.stayAtPoint(area->CameraPos(), area->followTightness);
    }
    // A null area has already returned, so only the first real area can use up firstTime_ and fix
    // the first frame.
    if (std::exchange(firstTime_, false)) {
        firstFrame_ = engine::time::frameCount();
    }
    if (firstFrame_ == engine::time::frameCount() || area->immediate) {
        camera.goTargetImmediate();
    }
}

void KXCameraAreaManager::clearTarget() {
    KXCamera& camera = *KXCamera::Shared();
    camera.followTarget(KXCamera::defaultTightness, 1.0f);
    camera.defaultZ = -defaultCameraZ_;
    camera.offset = {};
    camera.followAmount = Vec2(1.0f);
}

void KXCameraAreaManager::followAreaPoint() {
    KXCamera& camera = *KXCamera::Shared();
    camera.point = activeArea_->CameraPos();
    camera.defaultZ = camera.point.z;
}

void KXCameraAreaManager::addTimedRule(std::shared_ptr<TimedCameraRule> rule) {
    // A shake that is restarted while it runs is still listed. A second entry would apply it twice
    // and advance its time twice per move.
    if (std::ranges::find(timedRules_, rule) == timedRules_.end()) {
        timedRules_.push_back(std::move(rule));
    }
}

void KXCameraAreaManager::shake(float time, float frequency, Vec3 shakeVector) {
    startShake(shake_, time, frequency, shakeVector);
}

void KXCameraAreaManager::shake2(float time, float frequency, Vec3 shakeVector) {
    startShake(shake2_, time, frequency, shakeVector);
}

void KXCameraAreaManager::startShake(const std::shared_ptr<CameraShake>& which, float time,
                                     float frequency, Vec3 shakeVector) {
    which->setParameters(time, frequency, shakeVector, decreaseLinear);
    addTimedRule(which);
    actionManager_->doTimedAction(
        time, [] { engine::input::rumble(rumbleStrength, rumbleStrength); },
        [] { engine::input::stopRumble(); });
}

void KXCameraAreaManager::ratationalCameraShake(float time, float frequency, float radians) {
    rotationalCameraShake_->setParameters(time, frequency, radians, decreaseLinear);
    addTimedRule(rotationalCameraShake_);
}

void KXCameraAreaManager::applyRules(KXCamera::CameraPosModifyArgs& args) {
    // The area's rule goes first, so its limits act on the unshaken position and a shake may carry
    // the camera past them. Each timed rule then starts from the position left by the one before.
    if (activeArea_) {
        activeArea_->extraRule(args);
    }
    std::erase_if(timedRules_, [](const auto& rule) { return rule->isDone(); });
    for (const std::shared_ptr<TimedCameraRule>& rule : timedRules_) {
        args.newCameraPos = rule->rule(args);
    }
}

}  // namespace quillon
