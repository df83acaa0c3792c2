/*
 * Queues dialogs and shows them one at a time, with game time stopped while one is up. showDialog
 * adds to dialogQueue_ and consumeOne opens the front entry. An answer moves state_ from open to
 * closing, or to waiting if the dialog stays up until its session closes it or lets the player
 * answer again. finishClosing undoes what consumeOne set up and opens the next dialog. The clips
 * run on unscaled time in eachFrame, and their finish callbacks drive the steps that follow them.
 */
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

// The popup link is set only while this dialog is the current one, so a session that is queued or
// finished answers false.
bool KXPopup::DialogSession::CloseDialog() {
    return popup && popup->close({});
}

// Lets the player answer again after a choice that left the dialog up.
bool KXPopup::DialogSession::makeButtonsInteractable() {
    if (!popup || popup->state_ != State::waiting) {
        return false;
    }
    popup->setButtonsInteractable(true);
    popup->state_ = State::open;
    return true;
}

Ref<KXPopup> KXPopup::popup() {
    return engine::shared<PopupStatics>().popup;
}

void KXPopup::setPopup(Ref<KXPopup> shared) {
    engine::shared<PopupStatics>().popup = std::move(shared);
}

bool KXPopup::isVisible() {
    return popup() && popup()->state_ != State::closed;
}

void KXPopup::whenCreated() {
    object().setActive(false);
    if (buttoRes) {
        buttoRes->object().setActive(false);
    }
    for (const Ref<KXPopupButton>& button : predefinedButtons) {
        popups_.push_back(button);
        button->object().setActive(false);
    }
    menuControl_.itemSelected.add(bind([this] { postAk(akRollof); }));
}

std::shared_ptr<KXPopup::DialogSession> KXPopup::showDialog(std::string message,
                                                            std::vector<std::string> options,
                                                            Callback<void(int)> optionSelected,
                                                            bool closeOnSelect) {
    // The first braces are the DialogSession base. The two empty callbacks are still called by
    // consumeOne, so calling an empty Callback has to do nothing.
    const auto dialog = std::make_shared<DialogData>(DialogData{{},
                                                                std::move(message),
                                                                std::move(options),
                                                                std::move(optionSelected),
                                                                {},
                                                                {},
                                                                closeOnSelect});
    // Needs a popup registered through setPopup beforehand.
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
    dialogQueue_.push_back(std::move(dialog));
    // When nothing is showing, the dialog opens within this call, so its onOpen runs before the
    // caller gets control back. Otherwise finishClosing gets to it later.
    if (state_ == State::closed) {
        consumeOne();
    }
}

void KXPopup::setCurrentSession(std::shared_ptr<DialogData> session) {
    // The caller may hold on to the old session, so its link is cut before the new one is stored.
    if (currentSession_) {
        currentSession_->popup.reset();
    }
    currentSession_ = std::move(session);
    if (currentSession_) {
        currentSession_->popup = this;
    }
}

KXPopupButton& KXPopup::ButtonAt(int index) const {
    // Checked against lastCount_, not the size of popups_, which keeps spare buttons: after a
    // dialog with three options, one with two still holds three, and index 2 throws.
    if (index < 0 || index >= lastCount_) {
        throw std::out_of_range(fmt::format("the dialog has no button {}", index));
    }
    return *popups_[index];
}

void KXPopup::consumeOne() {
    // Set before onOpen runs, so that a dialog requested from there is queued and not opened on
    // top of this one.
    state_ = State::open;
    const std::shared_ptr<DialogData> dialog = dialogQueue_.front();
    dialogQueue_.pop_front();
    setCurrentSession(dialog);
    object().setActive(true);
    // Runs before this dialog's text and buttons are in place, so ButtonAt still goes by the
    // previous count here.
    dialog->onOpen(*this);

    canvas->setCamera(KXCamera::Shared()->cam());
    setMainText(dialog->message);
    arrangeButtons(dialog->options);

    TimeScaleManager::SetTimeScale(KXTimeLevel::Popup, 0.0f, timePriority);
    // Remembered so that finishClosing resumes the same HUD that was paused, even if another has
    // been built by then.
    pausedHud_ = hudIfBuilt();
    if (pausedHud_) {
        pausedHud_->gamePausedForSound();
    }

    setButtonsInteractable(false);
    playAnim(openAnim, bind([this, dialog] {
                 // If the dialog is withdrawn during the opening clip, this runs early with state_
                 // already closing, and the buttons stay off.
                 setButtonsInteractable(state_ == State::open);
                 dialog->openAnimEnd(*this);
             }));
    postAk(akOpen);

    menuControl_.Start(lastCount_ > 0 ? popups_.front()->selectable : nullptr, input_,
                       canvas->sortingOrder + 1);
    input_.setPriority(inputPriority);
}

void KXPopup::arrangeButtons(const std::vector<std::string>& options) {
    // Still the previous dialog's count, so its buttons are hidden before the new count is taken.
    for (int i = 0; i < lastCount_; ++i) {
        popups_[i]->object().setActive(false);
    }
    lastCount_ = static_cast<int>(options.size());
    while (std::ssize(popups_) < lastCount_) {
        popups_.push_back(engine::instantiate(buttoRes, buttonsParent));
    }

    for (int i = 0; i < lastCount_; ++i) {
        KXPopupButton& button = *popups_[i];
        button.setText(options[i]);
        button.index = i;
        button.onClick = bind(&KXPopup::buttonClick);
        button.object().setActive(true);

        engine::ui::Navigation& navigation = button.selectable->navigation;
        navigation.mode = engine::ui::Navigation::Mode::Explicit;
        // The chain has open ends: of three buttons, the first has no left neighbour, the last no
        // right one, and the middle one links to both. The menu control's find follows these
        // links.
        navigation.left = i > 0 ? popups_[i - 1]->selectable : nullptr;
        navigation.right = i + 1 < lastCount_ ? popups_[i + 1]->selectable : nullptr;
    }
}

void KXPopup::setButtonsInteractable(bool interactable) {
    for (int i = 0; i < lastCount_; ++i) {
        popups_[i]->selectable->interactable = interactable;
    }
}

void KXPopup::playAnim(std::string_view clip, Callback<> onFinish) {
    // A clip cut short still gets its callback, before the new one takes its place. Callers must
    // therefore set state_ before they call this.
    fireOnFinish();
    onAnimFinish_ = std::move(onFinish);
    animState_ = playFrozen(*anim, clip);
}

void KXPopup::fireOnFinish() {
    // Emptied before the call, because the callback may start another clip and store its own:
    // finishClosing can lead straight to the next dialog's opening.
    std::exchange(onAnimFinish_, {})();
}

void KXPopup::eachFrame() {
    // A confirm taken here rules out the back input in the same frame, so one frame cannot give
    // two answers.
    if (!menuControl_.Update()) {
        answerBack();
    }
    if (!animState_) {
        return;
    }
    animState_->time += engine::time::unscaledDelta();
    if (animState_->time > animState_->length()) {
        animState_->time = animState_->length();
        // Let go before the callback, which may set animState_ to a new clip that a later reset
        // would drop.
        animState_.reset();
        fireOnFinish();
    }
}

void KXPopup::answerBack() {
    // Like the buttons, not before the opening clip has ended: the press that asked the question
    // is still down in the frame in which it opens, and must not answer it too.
    const bool answerable = state_ == State::open && lastCount_ > noOption &&
                            popups_[noOption]->selectable->interactable;
    if (answerable && input_.MenuBack()) {
        simulateClick(noOption);
    }
}

bool KXPopup::simulateClick(int index) {
    if (state_ != State::open) {
        return false;
    }
    // This copy keeps the dialog and its callback alive through the call below. The state has
    // changed by then, so optionSelected may already call CloseDialog on a waiting dialog, and a
    // dialog it requests is queued.
    const std::shared_ptr<DialogData> dialog = currentSession_;
    setButtonsInteractable(false);
    if (dialog->closeOnSelect) {
        startClosing({});
    } else {
        state_ = State::waiting;
    }
    dialog->optionSelected(index);
    postAk(index == yesOption ? akYes : akNo);
    return true;
}

// Works only after an answer that left the dialog up. In other states onClose is dropped without
// being called.
bool KXPopup::close(Callback<> onClose) {
    if (state_ != State::waiting) {
        return false;
    }
    startClosing(std::move(onClose));
    return true;
}

// Takes back a dialog without calling optionSelected. A queued one disappears without having
// opened; the current one plays its closing clip, but only if it has not been answered yet.
bool KXPopup::withdraw(const DialogSession& dialog) {
    const auto queued = std::ranges::find(
        dialogQueue_, &dialog,
        [](const std::shared_ptr<DialogData>& each) -> const DialogSession* { return each.get(); });
    if (queued != dialogQueue_.end()) {
        dialogQueue_.erase(queued);
        return true;
    }
    if (currentSession_.get() != &dialog || state_ != State::open) {
        return false;
    }
    setButtonsInteractable(false);
    startClosing({});
    return true;
}

void KXPopup::startClosing(Callback<> onClose) {
    state_ = State::closing;
    // onClose runs while the session is still current and game time still stopped.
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
    menuControl_.End();
    input_.setToMinPriority();
    setCurrentSession(nullptr);
    // Has to come before consumeOne, which sets the state to open. The earlier steps also have to
    // be done by then, as consumeOne sets the time scale, HUD, input priority and session again
    // for the next dialog.
    state_ = State::closed;

    if (!dialogQueue_.empty()) {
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
