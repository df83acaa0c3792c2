/*
 * Runs the title screen: the camera flies in, the buttons appear and can be chosen, and a press
 * that clicks no button can start the game. Camera moves go through camPos, which camRule feeds to
 * the shared camera, so the flight animates only that field. selectedIndex_ also tells the stage,
 * as navigation waits until the flight has ended. eachFrame drives the flight by unscaled time.
 */
#include "menus/title/button_list_view.hpp"

#include "input/touch/button.hpp"

namespace quillon {

void KXMainMenuUI::whenCreated() {
    transform().setLocalPosition({});
    camera_ = KXCamera::Shared();
    camera_->setExtraRule(bind(&KXMainMenuUI::camRule));
    camera_->stayAtPoint(camPos);
    buttonsParent->object().setActive(false);
    camPos = camStartPos;
    // A negative delay sets no timer, and the flight then waits for a key.
    if (camStartAnimDelay >= 0.0f) {
        actions_.doTimedAction(camStartAnimDelay, {}, bind(&KXMainMenuUI::doCameraAnimation));
    }
}

void KXMainMenuUI::whenStarted() {
    if (destroyOnStart) {
        engine::destroy(object());
    }
}

void KXMainMenuUI::whenDestroyed() {
    // Another owner may have set its own rule since, and that one has to stay.
    if (camera_ && camera_->extraRule().owner() == this) {
        camera_->setExtraRule({});
    }
}

void KXMainMenuUI::goAway(bool /*animation*/) {
    engine::destroy(object());
}

void KXMainMenuUI::eachFrame() {
    actions_.Update(engine::time::unscaledDelta());
    // A press that clicks the selected button is not also the press that starts the game.
    const bool clicked = selectedIndex_ != stillFlying && navigate();
    if (!clicked && input_.PressAnyKey()) {
        doCameraAnimation();
    }
}

bool KXMainMenuUI::navigate() {
    const int last = static_cast<int>(selectables.size()) - 1;
    const KXInput::Direction direction = input_.MenuDir();
    // Up raises the index and both ends wrap: with three buttons, up from 2 gives 0 and down from
    // 0 gives 2.
    if (direction == KXInput::Direction::Up) {
        setSelectedButton(selectedIndex_ >= last ? 0 : selectedIndex_ + 1);
    } else if (direction == KXInput::Direction::Down) {
        setSelectedButton(selectedIndex_ <= 0 ? last : selectedIndex_ - 1);
    }
    // Not the pad's command button: it never confirms in a menu, and here it starts the game.
    const Ref<Button4> button = getSelectedButton();
    if (!button || !(input_.Attack() || input_.MenuButtonExceptController() || input_.Jump())) {
        return false;
    }
    button->doClick();
    return true;
}

void KXMainMenuUI::setSelectedButton(int index) {
    selectedIndex_ = index;
    if (const Ref<Button4> button = getSelectedButton()) {
        button->Select();
    }
}

// Gives null for an index outside the list, so with an empty list navigate clicks nothing.
Ref<Button4> KXMainMenuUI::getSelectedButton() const {
    return selectedIndex_ >= 0 && selectedIndex_ < std::ssize(selectables)
               ? selectables[selectedIndex_]
               : nullptr;
}

void KXMainMenuUI::setCameraPos(Vec3 position) {
    KXCamera::Shared()->setPosition(adjustCameraPos(position));
}

Vec3 KXMainMenuUI::adjustCameraPos(Vec3 position) {
    return {position.x, position.y, KXCamera::Shared()->convertZ(position.z)};
}

void KXMainMenuUI::camRule(KXCamera::CameraPosModifyArgs& args) {
    args.newCameraPos = adjustCameraPos(camPos);
}

void KXMainMenuUI::doCameraAnimation() {
    // The first call shows the buttons and starts the flight; a later one starts the game, even
    // while the flight still runs.
    if (std::exchange(cameraAnimDone_, true)) {
        PlayGame();
        return;
    }
    buttonsParent->object().setActive(true);
    const auto fly = [this](float progress) {
        // Unclamped, so a curve that passes 1 carries the camera beyond its goal: from 0 to 10, a
        // value of 1.1 gives 11.
        camPos = engine::lerpUnclamped(camStartPos, camNormalPos,
                                       startAnimationCurve.evaluate(progress));
    };
    // Until the index leaves stillFlying, eachFrame doesn't call navigate.
    actions_.doTimedAction(camStartAnimTime, bind(fly),
                           bind([this] { selectedIndex_ = noButton; }));
}

void KXMainMenuUI::describe(engine::TypeBuilder<KXMainMenuUI>& type) {
    type.field("camPos", &KXMainMenuUI::camPos)
        .field("camStartPos", &KXMainMenuUI::camStartPos)
        .field("camNormalPos", &KXMainMenuUI::camNormalPos)
        .field("camStartAnimTime", &KXMainMenuUI::camStartAnimTime)
        .field("camStartAnimDelay", &KXMainMenuUI::camStartAnimDelay)
        .field("startAnimationCurve", &KXMainMenuUI::startAnimationCurve)
        .field("destroyOnStart", &KXMainMenuUI::destroyOnStart)
        .field("buttonsParent", &KXMainMenuUI::buttonsParent)
        .field("selectables", &KXMainMenuUI::selectables)
        .method("PlayGame", &KXMainMenuUI::PlayGame);
}
ENGINE_REGISTER(KXMainMenuUI);

}  // namespace quillon
