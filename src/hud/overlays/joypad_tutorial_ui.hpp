#pragma once

#include "engine/audio/sound_id.hpp"
#include "foundation/actions/timed_callbacks.hpp"
#include "input/input.hpp"

namespace quillon {

class UIButton2;
class UILocalizableText;

/// Teaches one control at a time with a text, pictures and a clip. A lesson may stop the game until
/// it is confirmed, and may have variants for gamepads and tablets. It runs on unscaled time.
class KXJoypadTutorialUI : public engine::Component {
public:
    using AlphaEvent = AuthoredEvent<float>;

    static constexpr float FADE_TIME = 0.4f;
    static constexpr int noState = -1;

    /// The numbers between these are free for variants.
    enum class State {
        walk = 0,
        attack = 1,
        jump = 2,
        climbOnRope = 3,
        holdPosition = 5,
        attackOnAirSimple = 7,
        boarDash = 17,
        jumpDown = 20,
        Useless = 42,
    };
    enum class InternalState { Closed, Opening, Open, Closing };
    enum class Visibility { Hidden, Visible, FadingIn, FadingOut };

    struct StateData {
        bool needsGameControllerToVisible = false;  ///< Set when it is picked for a gamepad.
        bool effectedByIpadOffset = false;
        std::string textKey;
        Vec2 textPos{0.0f, -242.3f};
        Vec2 textAnchor{0.5f};
        std::string stateName;  ///< The clip that shows the move.
        std::vector<int> usedImages;
        std::string name;
        int canvasSortOrder = -2;
        int console_state = noState;
        int tablet_state = noState;
        bool hasOkButton = false;
        bool joypadDisabled = false;

        static void describe(engine::TypeBuilder<StateData>& type);
    };

    struct ImageInfo {
        float maxAlpha = 1.0f;
        Ref<engine::Component> image;
        AlphaEvent alphaEvent;

        void setAlpha(float alpha) const { alphaEvent(alpha); }
        void setActive(bool active) const { image->object().setActive(active); }
        static void describe(engine::TypeBuilder<ImageInfo>& type);
    };

    struct SelectedImage {
        int index = 0;
        float alpha = 0.0f;
        float startAlpha = 0.0f;
    };

    engine::audio::Id akIn;
    engine::audio::Id akOut;
    Ref<engine::ui::Canvas> canvas;
    Ref<engine::ClipPlayer> anim;
    std::vector<ImageInfo> images;
    std::map<int, StateData> states;  ///< By state number; one that is not authored is blank.
    std::vector<Ref<UIButton2>> holdButtons;
    std::vector<int> okButtonImageIndexes;
    int okButtonSortOrder = 2;
    Ref<UILocalizableText> text;
    Ref<engine::ui::Box> textTr;
    std::vector<Ref<engine::ui::Box>> safeAreas;
    float tabletBottomOffset = 0.0f;

    Ref<engine::Object> caller;
    float buttonTime = 0.0f;  ///< Unscaled.

    /// Made, hidden, on first use.
    static Ref<KXJoypadTutorialUI> Shared();
    /// Unless it is showing for someone else.
    static void destroyIfExists(const engine::Object* caller);
    static bool ShouldShowJoypad();

    /// `onButtonPressed` comes at once for a lesson without an OK button.
    void play(Ref<engine::Object> newCaller, State state, Callback<> onCompleted,
              Callback<> onButtonPressed);
    void stop();
    void okButtonClick() { okButtonAction(); }

    InternalState internalState() const { return internalState_; }
    int shownState() const { return selectedStateIndex_; }
    static bool controlEnabled();
    static void setControlEnabled(bool enabled);
    /// For authoring: makes an entry for every state number, and names those of `State`.
    void nameStates();

    static void describe(engine::TypeBuilder<KXJoypadTutorialUI>& type);

private:
    enum class HoldStep { Holding, Held, Fading, Releasing };

    void whenCreated() override;
    void whenEnabled() override;
    void eachFrame() override;

    StateData& shown() { return states[selectedStateIndex_]; }
    StateData& asked() { return states[static_cast<int>(originalSelectedState_)]; }
    void pickVariant();
    void showPictures();
    void finishOpening();
    bool okButtonAction();
    void releaseGame();
    void fireCompleted();
    void beginClosing();
    void updateHold();
    void followGameController();
    void refreshSafeArea();

    void fadeIn(Callback<> onFinish);
    void fadeOut(Callback<> onFinish);
    void fadePictures(float target, Callback<void(float)> alongside, Callback<> onFinish);
    void setOkAlpha(float level);
    void setOkButtonsEnabled(bool enabled);
    void freezeClip();
    void playClip();

    int selectedStateIndex_ = noState;
    State originalSelectedState_ = State::walk;
    std::vector<SelectedImage> selectedImages_;
    NVActionManager actionManager_;
    Callback<> completed_;
    Callback<> onButtonPressed_;
    HoldStep commonStateForUpdate_ = HoldStep::Holding;
    float holdStart_ = 0.0f;     ///< Unscaled; when a hold button was last seen up.
    bool showOkButton_ = false;  ///< The game is held until the OK step acts.
    bool controlEnabledTemp_ = false;
    InternalState internalState_ = InternalState::Closed;
    Visibility visibility_ = Visibility::Hidden;
    bool fading_ = false;
    KXInput input_;
};

}  // namespace quillon
