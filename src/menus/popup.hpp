#pragma once

#include <deque>
#include <memory>
#include "engine/audio/sound_id.hpp"
#include "foundation/core.hpp"
#include "input/input.hpp"
#include "menus/navigation/menu_control.hpp"

namespace quillon {

class KXGameHud2;

/// One option of a dialog.
class KXPopupButton : public engine::Component {
public:
    AuthoredEvent<std::string> textChanged;
    Callback<void(KXPopupButton&)> onClick;
    int index = 0;
    Ref<engine::ui::Selectable> selectable;

    void setText(const std::string& text) { textChanged(text); }
    void reflectionClick() { onClick(*this); }

    static void describe(engine::TypeBuilder<KXPopupButton>& type);
};

/// The one modal dialog. Questions queue up and show one at a time, while the game stands still.
class KXPopup : public engine::Component {
public:
    using StringEvent = AuthoredEvent<std::string>;
    using PopupCallback = Callback<void(KXPopup&)>;

    static constexpr int inputPriority = 10;
    static constexpr int yesOption = 0;
    /// Escape and the pad's back buttons choose it. A notice, with one option, has none.
    static constexpr int noOption = 1;

    enum class State {
        closed,
        opening,
        open,
        closing,
        waiting,  ///< Answered, and kept on screen until the caller closes it.
    };

    /// A caller's handle on its dialog. Both operations act only once it has been answered.
    class DialogSession {
    public:
        Ref<KXPopup> popup;  ///< Set only while it shows.

        bool CloseDialog();
        bool makeButtonsInteractable();
    };

    struct DialogData : DialogSession {
        std::string message;
        std::vector<std::string> options;
        Callback<void(int)> optionSelected;
        PopupCallback onOpen;
        PopupCallback openAnimEnd;
        bool closeOnSelect = true;
    };

    Ref<engine::ClipPlayer> anim;
    std::string openAnim;
    std::string closeAnim;
    Ref<engine::ui::Canvas> canvas;
    StringEvent setMainText;
    Ref<KXPopupButton> buttoRes;
    std::vector<Ref<KXPopupButton>> predefinedButtons;
    Ref<engine::Transform> buttonsParent;
    engine::audio::Id akOpen;
    engine::audio::Id akClose;
    engine::audio::Id akYes;
    engine::audio::Id akNo;
    engine::audio::Id akRollof;
    bool destroyOnClose = false;

    /// The shared one, which the game context provides.
    static Ref<KXPopup> popup();
    static void setPopup(Ref<KXPopup> shared);
    static bool isVisible();

    /// The texts are shown as they are, and `yesOption` and `noOption` say which is which.
    static std::shared_ptr<DialogSession> showDialog(std::string message,
                                                     std::vector<std::string> options,
                                                     Callback<void(int)> optionSelected,
                                                     bool closeOnSelect);
    void show(std::string message, std::vector<std::string> options,
              Callback<void(int)> optionSelected, PopupCallback onOpen, PopupCallback openAnimEnd,
              bool closeOnSelect);
    void showDialog(std::shared_ptr<DialogData> dialog);

    State state() const { return state_; }
    const std::shared_ptr<DialogData>& CurrentSession() const { return currentSession_; }
    void setCurrentSession(std::shared_ptr<DialogData> session);
    /// Throws beyond the buttons that show.
    KXPopupButton& ButtonAt(int index) const;

    /// Closes a dialog that has been answered and is waiting.
    bool close(Callback<> onClose);
    /// Takes back a dialog that has not been answered, as what it says no longer holds: out of the
    /// queue, or closed where it shows. False for one that has been answered, or is not this one's.
    bool withdraw(const DialogSession& dialog);
    bool simulateClick(int index);
    void buttonClick(KXPopupButton& button) { simulateClick(button.index); }
    void fireOnFinish();
    void postAk(engine::audio::Id event);

    static void describe(engine::TypeBuilder<KXPopup>& type);

private:
    void whenCreated() override;
    void eachFrame() override;

    void consumeOne();
    void arrangeButtons(const std::vector<std::string>& options);
    void setButtonsInteractable(bool interactable);
    void answerBack();
    void playAnim(std::string_view clip, Callback<> onFinish);
    void startClosing(Callback<> onClose);
    void finishClosing();

    Ref<engine::ClipState> animState_;
    std::vector<Ref<KXPopupButton>> popups_;
    KXInput input_;
    KXMenuControlWithoutCursor menuControl_;
    int lastCount_ = 0;
    std::deque<std::shared_ptr<DialogData>> dialogQueue_;
    Callback<> onAnimFinish_;
    State state_ = State::closed;
    Ref<KXGameHud2> pausedHud_;  ///< The HUD that counts this dialog as a sound pause.
    std::shared_ptr<DialogData> currentSession_;
};

}  // namespace quillon
