/*
 * Reads a push as the finger's distance from the middle of a fixed box, and fades the pictures of
 * the axes that may be used. Touches go through follow() and setAxis() to OnValueChange, and no
 * input is stored. Changes of axes or visibility go through updateAnimations(), whose fades
 * advance in eachFrame().
 */
#include "input/joysticks/static_joystick.hpp"

#include "engine/ui/box.hpp"
#include "engine/ui/image.hpp"

namespace quillon {

namespace {

constexpr float fadeTime = 0.2f;

}  // namespace

engine::ui::Box& KXStaticJoystick::rectTransform() const {
    return engine::ui::Box::of(object());
}

void KXStaticJoystick::eachFrame() {
    actionManager_.Update(engine::time::delta());
}

void KXStaticJoystick::setAllowedAxis(int axes) {
    // Only a real change restarts the fades, as KXStaticJoypadUI calls setVisible() every frame
    // and this setter may repeat too.
    if (std::exchange(moveAxis_, static_cast<Axis>(axes)) != axes) {
        updateAnimations();
    }
}

void KXStaticJoystick::setVisible(bool shown) {
    if (std::exchange(visible_, shown) != shown) {
        updateAnimations();
    }
}

void KXStaticJoystick::updateAnimations() {
    actionManager_.stopAllActions();
    for (std::size_t i = 0; i < directionImages.size(); ++i) {
        const Ref<engine::ui::Image> image = directionImages[i];
        // Picks up from wherever a stopped fade left the picture, so it does not jump.
        const float from = image->alpha();
        // The first two pictures belong to X and the rest to Y.
        const float to = visible_ && movesOnAxis(i < 2 ? X : Y) ? buttonAlpha : 0.0f;
        actionManager_.doTimedAction(
            fadeTime, [=](float progress) { image->setAlpha(engine::lerp(from, to, progress)); });
    }
}

bool KXStaticJoystick::cursorDown(const ButtonEventArgs& args) {
    if (!rectTransform().rect().contains(rectTransform().screenToLocal(args.screenPos()))) {
        return false;
    }
    // The middle is fixed, so a press away from it pushes at once, before any move.
    follow(args);
    state = NVButtonState::pressed;
    return true;
}

bool KXStaticJoystick::cursorMoved(const ButtonEventArgs& args) {
    if (enabled()) {
        follow(args);
    }
    return true;
}

void KXStaticJoystick::cursorUp(const ButtonEventArgs& /*args*/) {
    // Without this zero, listeners would be left with the last push.
    OnValueChange({});
    state = NVButtonState::idle;
}

void KXStaticJoystick::follow(const ButtonEventArgs& args) {
    const engine::ui::Box& box = rectTransform();
    // With an effectRadius of 50, a finger 25 to the right of the centre gives (0.5, 0).
    setAxis((box.screenToLocal(args.screenPos()) - box.rect().center()) / effectRadius);
}

void KXStaticJoystick::setAxis(Vec2 axis) {
    // The order matters: with X alone, (3, 4) becomes (3, 0) and then (1, 0), where clamping first
    // would leave only 0.6.
    OnValueChange(engine::clampLength(keepTo(moveAxis_, axis), 1.0f));
}

void KXStaticJoystick::describe(engine::TypeBuilder<KXStaticJoystick>& type) {
    type.base<Button4>()
        .field("directionImages", &KXStaticJoystick::directionImages)
        .field("moveAxis", &KXStaticJoystick::moveAxis_)
        .field("effectRadius", &KXStaticJoystick::effectRadius)
        .field("buttonAlpha", &KXStaticJoystick::buttonAlpha)
        .field("OnValueChange", &KXStaticJoystick::OnValueChange);
}
ENGINE_REGISTER(KXStaticJoystick);

}  // namespace quillon
