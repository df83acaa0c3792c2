#include "menus/popup.hpp"

#include "engine/animation/clip_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/selectable.hpp"
#include "foundation/time_scale.hpp"
#include "game/context/level_context.hpp"
#include "hud/in_level/game_hud.hpp"
#include "level_objects/camera/camera.hpp"
#include "menus/menu_manager.hpp"
#include "menus/scrubbed_clip.hpp"

namespace quillon {

namespace {

constexpr int timePriority = 1;

struct PopupStatics {
    Ref<KXPopup> popup;
};

/// A dialog may show before the menus have been built.
Ref<KXGameHud2> hudIfBuilt() {
    const Ref<KXLevelContext> context = KXLevelContext::Shared();
    return context && context->menuManager ? context->menuManager->gameHud : nullptr;
}

}  // namespace

void KXPopupButton::describe(engine::TypeBuilder<KXPopupButton>& type) {
    type.field("textChanged", &KXPopupButton::textChanged)
        .field("selectable", &KXPopupButton::selectable)
        .method("reflectionClick", &KXPopupButton::reflectionClick);
}
ENGINE_REGISTER(KXPopupButton);

bool KXPopup::DialogSession::CloseDialog() {
    return popup && popup->close({});
}

bool KXPopup::DialogSession::makeButtonsInteractable() {
    if (!popup || popup->_state != State::waiting) {
        return false;
    }
    popup->setButtonsInteractable(true);
    popup->_state = State::open;
    return true;
}

Ref<KXPopup> KXPopup::popup() {
    return engine::shared<PopupStatics>().popup;
}

void KXPopup::setPopup(Ref<KXPopup> shared) {
    engine::shared<PopupStatics>().popup = std::move(shared);
}

bool KXPopup::isVisible() {
    return popup() && popup()->_state != State::closed;
}

void KXPopup::whenCreated() {
    object().setActive(false);
    if (buttoRes) {
        buttoRes->object().setActive(false);
    }
    for (const Ref<KXPopupButton>& button : predefinedButtons) {
        popups.push_back(button);
        button->object().setActive(false);
    }
    menuControl.itemSelected.add(bind([this] { postAk(akRollof); }));
}

std::shared_ptr<KXPopup::DialogSession> KXPopup::showDialog(std::string message,
                                                            std::vector<std::string> options,
                                                            Callback<void(int)> optionSelected,
                                                            bool closeOnSelect) {
    const auto dialog = std::make_shared<DialogData>(DialogData{{},
                                                                std::move(message),
                                                                std::move(options),
                                                                std::move(optionSelected),
                                                                {},
                                                                {},
                                                                closeOnSelect});
    popup()->showDialog(dialog);
    return dialog;
}

void KXPopup::show(std::string message, std::vector<std::string> options,
                   Callback<void(int)> optionSelected, PopupCallback onOpen,
                   PopupCallback openAnimEnd, bool closeOnSelect) {
    showDialog(std::make_shared<DialogData>(DialogData{{},
                                                       std::move(message),
                                                       std::move(options),
                                                       std::move(optionSelected),
                                                       std::move(onOpen),
                                                       std::move(openAnimEnd),
                                                       closeOnSelect}));
}

void KXPopup::showDialog(std::shared_ptr<DialogData> dialog) {
    dialogQueue.push_back(std::move(dialog));
    if (_state == State::closed) {
        consumeOne();
    }
}

void KXPopup::setCurrentSession(std::shared_ptr<DialogData> session) {
    if (_currentSession) {
        _currentSession->popup.reset();
    }
    _currentSession = std::move(session);
    if (_currentSession) {
        _currentSession->popup = this;
    }
}

KXPopupButton& KXPopup::ButtonAt(int index) const {
    if (index < 0 || index >= lastCount) {
        throw std::out_of_range(fmt::format("the dialog has no button {}", index));
    }
    return *popups[index];
}

void KXPopup::consumeOne() {
    _state = State::open;
    const std::shared_ptr<DialogData> dialog = dialogQueue.front();
    dialogQueue.pop_front();
    setCurrentSession(dialog);
    object().setActive(true);
    dialog->onOpen(*this);

    canvas->setCamera(KXCamera::Shared()->cam());
    setMainText(dialog->message);
    arrangeButtons(dialog->options);

    TimeScaleManager::SetTimeScale(KXTimeLevel::Popup, 0.0f, timePriority);
    pausedHud_ = hudIfBuilt();
    if (pausedHud_) {
        pausedHud_->gamePausedForSound();
    }

    setButtonsInteractable(false);
    playAnim(openAnim, bind([this, dialog] {
                 setButtonsInteractable(_state == State::open);
                 dialog->openAnimEnd(*this);
             }));
    postAk(akOpen);

    menuControl.Start(lastCount > 0 ? popups.front()->selectable : nullptr, input_,
                      canvas->sortingOrder + 1);
    input_.setPriority(inputPriority);
}

void KXPopup::arrangeButtons(const std::vector<std::string>& options) {
    for (int i = 0; i < lastCount; ++i) {
        popups[i]->object().setActive(false);
    }
    lastCount = static_cast<int>(options.size());
    while (std::ssize(popups) < lastCount) {
        popups.push_back(engine::instantiate(buttoRes, buttonsParent));
    }

    for (int i = 0; i < lastCount; ++i) {
        KXPopupButton& button = *popups[i];
        button.setText(options[i]);
        button.index = i;
        button.onClick = bind(&KXPopup::buttonClick);
        button.object().setActive(true);

        engine::ui::Navigation& navigation = button.selectable->navigation;
        navigation.mode = engine::ui::Navigation::Mode::Explicit;
        navigation.left = i > 0 ? popups[i - 1]->selectable : nullptr;
        navigation.right = i + 1 < lastCount ? popups[i + 1]->selectable : nullptr;
    }
}

void KXPopup::setButtonsInteractable(bool interactable) {
    for (int i = 0; i < lastCount; ++i) {
        popups[i]->selectable->interactable = interactable;
    }
}

void KXPopup::playAnim(std::string_view clip, Callback<> onFinish) {
    fireOnFinish();
    onAnimFinish = std::move(onFinish);
    animState = playFrozen(*anim, clip);
}

void KXPopup::fireOnFinish() {
    std::exchange(onAnimFinish, {})();
}

void KXPopup::eachFrame() {
    menuControl.Update();
    if (!animState) {
        return;
    }
    animState->time += engine::time::unscaledDelta();
    if (animState->time > animState->length()) {
        animState->time = animState->length();
        animState.reset();
        fireOnFinish();
    }
}

bool KXPopup::simulateClick(int index) {
    if (_state != State::open) {
        return false;
    }
    const std::shared_ptr<DialogData> dialog = _currentSession;
    setButtonsInteractable(false);
    if (dialog->closeOnSelect) {
        startClosing({});
    } else {
        _state = State::waiting;
    }
    dialog->optionSelected(index);
    postAk(index == 0 ? akYes : akNo);
    return true;
}

bool KXPopup::close(Callback<> onClose) {
    if (_state != State::waiting) {
        return false;
    }
    startClosing(std::move(onClose));
    return true;
}

void KXPopup::startClosing(Callback<> onClose) {
    _state = State::closing;
    playAnim(closeAnim, bind([this, onClose] {
                 onClose();
                 finishClosing();
             }));
    postAk(akClose);
}

void KXPopup::finishClosing() {
    TimeScaleManager::SetTimeScale(KXTimeLevel::Popup, TimeScaleManager::MAX_TIME_SCALE);
    if (const Ref<KXGameHud2> hud = std::exchange(pausedHud_, nullptr)) {
        hud->gameUnpausedForSound();
    }
    object().setActive(false);
    menuControl.End();
    input_.setToMinPriority();
    setCurrentSession(nullptr);
    _state = State::closed;

    if (!dialogQueue.empty()) {
        consumeOne();
    } else if (destroyOnClose) {
        engine::destroy(object());
    }
}

void KXPopup::postAk(engine::audio::Id event) {
    engine::audio::postEvent(event, object());
}

void KXPopup::describe(engine::TypeBuilder<KXPopup>& type) {
    type.field("anim", &KXPopup::anim)
        .field("openAnim", &KXPopup::openAnim)
        .field("closeAnim", &KXPopup::closeAnim)
        .field("canvas", &KXPopup::canvas)
        .field("setMainText", &KXPopup::setMainText)
        .field("buttoRes", &KXPopup::buttoRes)
        .field("predefinedButtons", &KXPopup::predefinedButtons)
        .field("buttonsParent", &KXPopup::buttonsParent)
        .field("akOpen", &KXPopup::akOpen)
        .field("akClose", &KXPopup::akClose)
        .field("akYes", &KXPopup::akYes)
        .field("akNo", &KXPopup::akNo)
        .field("akRollof", &KXPopup::akRollof)
        .field("destroyOnClose", &KXPopup::destroyOnClose);
}
ENGINE_REGISTER(KXPopup);

}  // namespace quillon
