/*
 * Fades four direction pictures for the dynamic joystick. updateAxis() records the push, and each
 * frame updateTargets() chooses an alpha for each picture before afterFrame() moves the pictures
 * towards it. The joystick itself is asked whether it is held and which axes it allows.
 */
#include "input/joysticks/direction_images.hpp"

#include "engine/ui/image.hpp"
#include "input/joysticks/dynamic_joystick.hpp"

namespace quillon {

namespace {

constexpr float leastChangeSquared = 0.05f;

}  // namespace

void KXJoystickVisualization2::whenStarted() {
    // Nothing is held at the start, so the authored alphas must not flash up.
    for (const DirectionVisual& visual : directoinVisuals) {
        visual.image->setAlpha(0.0f);
    }
}

void KXJoystickVisualization2::updateAxis(Vec2 axis) {
    // Small changes are skipped unless the allowed axes differ from those last seen during a drag;
    // then target_ may still hold a push along an axis that is no longer allowed.
    if (engine::lengthSquared(axis - target_) > leastChangeSquared ||
        lastAxis_ != joystick->MoveAxis()) {
        target_ = axis;
    }
}

void KXJoystickVisualization2::updateTargets() {
    // Same order as directoinVisuals, with the two horizontal ones first; the i < 2 test depends
    // on it. With the default settings and both axes allowed, a push of (0.8, 0.05) gives right 1
    // and the others 0.2.
    const std::array pushes{target_.x, -target_.x, target_.y, -target_.y};
    for (std::size_t i = 0; i < pushes.size(); ++i) {
        const bool shown = visible_ && joystick->IsDragging() &&
                           joystick->movesOnAxis(i < 2 ? JoystickAxes::X : JoystickAxes::Y);
        const float alpha = pushes[i] > directionThreshold ? 1.0f : fadedAlpha;
        directoinVisuals[i].target = shown ? alpha : 0.0f;
    }
}

void KXJoystickVisualization2::afterFrame() {
    if (joystick->IsDragging()) {
        lastAxis_ = joystick->MoveAxis();
    }
    updateTargets();
    for (const DirectionVisual& visual : directoinVisuals) {
        // At the default speed of 7 a full fade takes about 0.14 seconds, in unscaled time.
        visual.image->setAlpha(
            engine::moveTowards(visual.image->alpha(), visual.target,
                                alphaChangeVelocity * engine::time::unscaledDelta()));
    }
}

void KXJoystickVisualization2::DirectionVisual::describe(
    engine::TypeBuilder<DirectionVisual>& type) {
    type.field("image", &DirectionVisual::image);
}

void KXJoystickVisualization2::describe(engine::TypeBuilder<KXJoystickVisualization2>& type) {
    type.field("fadedAlpha", &KXJoystickVisualization2::fadedAlpha)
        .field("alphaChangeVelocity", &KXJoystickVisualization2::alphaChangeVelocity)
        .field("directionThreshold", &KXJoystickVisualization2::directionThreshold)
        .field("joystick", &KXJoystickVisualization2::joystick)
        .field("directoinVisuals", &KXJoystickVisualization2::directoinVisuals)
        .method("updateAxis", &KXJoystickVisualization2::updateAxis);
}
ENGINE_REGISTER(KXJoystickVisualization2);

}  // namespace quillon
