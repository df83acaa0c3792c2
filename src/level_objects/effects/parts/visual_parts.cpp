/*
 * Holds the visual effect parts: a trail that shortens when stopped, a renderer whose visibility
 * prolongs the effect, a random turn, and a splash that follows the camera. The trail runs its
 * fade as an action it can cancel. The splash is driven by the camera's postUpdate event, and its
 * enabled state marks both that it is running and that it is subscribed.
 */
#include "level_objects/effects/parts/visual_parts.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "engine/render/line_renderer.hpp"
#include "foundation/actions/adapters.hpp"
#include "level_objects/camera/camera.hpp"

namespace quillon {
namespace {

constexpr int splashGroup = 0;
constexpr int noGroup = -1;
// Fractions of a screen splash's time.
constexpr float flightEnd = 0.1f;
constexpr float fadeStart = 0.8f;

}  // namespace

void NVFETrail::describe(engine::TypeBuilder<NVFETrail>& type) {
    type.field("trail", &NVFETrail::trail);
}
ENGINE_REGISTER(NVFETrail);

void NVFETrail::setUp() {
    // The full length is saved here because fading overwrites trail->time.
    time_ = trail->time;
    trail->setEnabled(false);
}

void NVFETrail::Play() {
    // A fade still running would go on shortening the trail after its length is restored.
    stopFading();
    trail->time = time_;
    trail->setEnabled(true);
}

void NVFETrail::Stop() {
    stopFading();
    fade_ = ActionEventAdapter::fireSimple(time_, bind([this](float progress) {
                                               if (trail) {
                                                   // With a full length of 2 seconds, progress 0.25
                                                   // leaves 1.5. Scaling the saved length, not the
                                                   // current one, keeps the shrink linear.
                                                   trail->time = (1.0f - progress) * time_;
                                               } else {
                                                   stopFading();
                                               }
                                           }));
    fade_->onFinish.add(bind([this] {
        fade_.reset();
        trail->setEnabled(false);
    }));
}

bool NVFETrail::isVisible() {
    return trail->isVisible();
}

void NVFETrail::stopFading() {
    // fade_ is already empty when stop() runs, and a call without a running fade does nothing.
    if (const std::shared_ptr<AbstractAction> running = std::exchange(fade_, nullptr)) {
        running->stop();
    }
}

void NVFERenderer::describe(engine::TypeBuilder<NVFERenderer>& type) {
    type.field("Renderer", &NVFERenderer::Renderer);
}
ENGINE_REGISTER(NVFERenderer);

bool NVFERenderer::isVisible() {
    return Renderer->isVisible();
}

void NVFERandomRotation2D::describe(engine::TypeBuilder<NVFERandomRotation2D>& type) {
    type.field("tr", &NVFERandomRotation2D::tr)
        .field("min", &NVFERandomRotation2D::min)
        .field("max", &NVFERandomRotation2D::max);
}
ENGINE_REGISTER(NVFERandomRotation2D);

void NVFERandomRotation2D::Play() {
    // Only the turn about z is random; x and y are set to zero.
    tr->setLocalEulerAngles({0.0f, 0.0f, engine::random::range(min, max)});
}

void KXScreenSplash::describe(engine::TypeBuilder<KXScreenSplash>& type) {
    type.field("animController", &KXScreenSplash::animController)
        .field("cameraOffset", &KXScreenSplash::cameraOffset);
}
ENGINE_REGISTER(KXScreenSplash);

void KXScreenSplash::setUp() {
    setEnabled(false);
    animController->setCurrentGroup(noGroup);
}

void KXScreenSplash::Play() {
    // A second Play during a splash is ignored. It would take a position in mid-flight as the
    // original one and subscribe again.
    if (enabled()) {
        return;
    }
    camera_ = KXCamera::Shared();
    originalLocalPos_ = transform().localPosition();
    animController->PlayOneTime(splashGroup);
    // Read after PlayOneTime(), so that it measures the splash group. A play time of 0.5 seconds
    // gives 2, the progress made per second.
    frequency_ = 1.0f / animController->getCurrentAnimsPlayTime();
    progress_ = 0.0f;
    // The vector from the sticking point to where the splash starts; followCamera() shrinks it to
    // zero.
    totalOffset_ = transform().position() - splashPoint();
    // Undoes the transparency left by an earlier fade.
    animController->setColor(Color::neutral());
    setEnabled(true);
    camera_->postUpdate.add(bind(&KXScreenSplash::followCamera));
}

// Stop() and the natural end both disable the component, so unsubscribing here covers both.
// camera_ is empty until the first Play, and setUp() disables before that.
void KXScreenSplash::whenDisabled() {
    if (camera_) {
        camera_->postUpdate.remove(bind(&KXScreenSplash::followCamera));
    }
}

Vec3 KXScreenSplash::splashPoint() const {
    return camera_->position() + Vec3(0.0f, 0.0f, cameraOffset);
}

void KXScreenSplash::followCamera() {
    progress_ += engine::time::delta() * frequency_;
    if (progress_ >= 1.0f) {
        setEnabled(false);
        // The next Play then starts its flight from the same place.
        transform().setLocalPosition(originalLocalPos_);
        return;
    }
    // At progress 0 the whole offset is left, at 0.05 half of it and at 0.1 none. Recomputing
    // splashPoint() each time keeps the splash fixed to a moving camera.
    const float wayLeft = engine::inverseLerp(flightEnd, 0.0f, progress_);
    transform().setPosition(splashPoint() + totalOffset_ * wayLeft);
    if (progress_ > fadeStart) {
        // Falls from 1 at progress 0.8 to 0.5 at 0.9. It multiplies the neutral alpha, not the
        // current one, so the fade does not compound from frame to frame.
        const float opacity = engine::inverseLerp(1.0f, fadeStart, progress_);
        animController->setColor(animController->Color().withAlpha(Color::neutral().a * opacity));
    }
}

}  // namespace quillon
