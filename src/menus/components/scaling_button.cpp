/*
 * Buttons that shrink or grow while pressed, and a variant that also recolours a text. The touch
 * handlers call the base class and then start a short scale action, which eachFrame advances on
 * unscaled time, so it also runs in a pause. Targets are computed from the scale saved at the
 * start and not from the current one, so repeated presses don't add up.
 */
#include "menus/components/scaling_button.hpp"

#include "engine/render/text_mesh.hpp"

namespace quillon {

void UIButton::State::describe(engine::TypeBuilder<State>& type) {
    type.field("scaleFactor", &State::scaleFactor);
}

void UIButton::whenStarted() {
    Button4::whenStarted();
    // Saved before the normal factor is applied, as the factors multiply this value: a scale of 2
    // with a pressed factor of 0.9 gives 1.8.
    scale = transform().localScale();
    transform().setLocalScale(scale * normal.scaleFactor);
}

void UIButton::eachFrame() {
    actionManager_.Update(engine::time::unscaledDelta());
}

bool UIButton::cursorDown(const ButtonEventArgs& args) {
    // A press that the base refuses starts no animation.
    if (!Button4::cursorDown(args)) {
        return false;
    }
    moveToScale(scale * pressed.scaleFactor);
    return true;
}

void UIButton::cursorUp(const ButtonEventArgs& args) {
    Button4::cursorUp(args);
    moveToScale(scale * normal.scaleFactor);
}

void UIButton::click(const ButtonEventArgs& args) {
    Button4::click(args);
    OnClick();
}

void UIButton::doClickWithAnimation() {
    doClick();
    // The move back is chained to the end of the first move. Starting it right away would cancel
    // the press before it could be seen.
    moveToScale(scale * pressed.scaleFactor,
                bind([this] { moveToScale(scale * normal.scaleFactor); }));
}

void UIButton::moveToScale(Vec3 target, Callback<> onFinish) {
    // Starts from the scale at this moment, so a release in the middle of a press turns round
    // smoothly.
    const auto step = [this, start = transform().localScale(), target](float progress) {
        transform().setLocalScale(engine::lerp(start, target, progress));
    };
    // Without this, an earlier move would go on writing the scale alongside the new one. It also
    // ends a move whose finish callback is still pending.
    actionManager_.stopAllActions();
    actionManager_.doTimedAction(TRANSITON_TIME, bind(step), std::move(onFinish));
}

void UIButton::describe(engine::TypeBuilder<UIButton>& type) {
    type.base<Button4>()
        .field("OnClick", &UIButton::OnClick)
        .field("normal", &UIButton::normal)
        .field("pressed", &UIButton::pressed)
        .method("doClickWithAnimation", &UIButton::doClickWithAnimation);
}
ENGINE_REGISTER(UIButton);

void UITextMeshButton::whenCreated() {
    UIButton::whenCreated();
    refreshColor();
}

void UITextMeshButton::refreshColor() {
    // Pressed wins over selected, and selected over normal.
    text->color = Pressed() ? pressedColor : IsSelected() ? selectedColor : normalColor;
}

void UITextMeshButton::selected(bool /*isSelected*/) {
    refreshColor();
}

bool UITextMeshButton::cursorDown(const ButtonEventArgs& args) {
    // The base runs first so that the colour is chosen from the state it leaves behind. The colour
    // is refreshed even when the press is refused.
    const bool taken = UIButton::cursorDown(args);
    refreshColor();
    return taken;
}

void UITextMeshButton::cursorUp(const ButtonEventArgs& args) {
    UIButton::cursorUp(args);
    refreshColor();
}

void UITextMeshButton::describe(engine::TypeBuilder<UITextMeshButton>& type) {
    type.base<UIButton>()
        .field("text", &UITextMeshButton::text)
        .field("normalColor", &UITextMeshButton::normalColor)
        .field("pressedColor", &UITextMeshButton::pressedColor)
        .field("selectedColor", &UITextMeshButton::selectedColor);
}
ENGINE_REGISTER(UITextMeshButton);

}  // namespace quillon
