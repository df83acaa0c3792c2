#pragma once

#include <map>
#include <memory>
#include "engine/audio/sound_id.hpp"
#include "foundation/actions/timed_callbacks.hpp"
#include "input/input.hpp"
#include "menus/navigation/menu_control.hpp"
#include "menus/settings/setting_control.hpp"
#include "platform/storage/user_preferences.hpp"

namespace quillon {

/// The settings screen, which opens over the HUD or the map and works while the game is paused.
/// Its pages are built from pools of rows.
class KXSettings : public engine::Component {
public:
    static constexpr int inputPriority = 1;

    enum class State { Open, Closed, Closing };

    struct optionInfo {
        KXSettingControl::Type type = KXSettingControl::Type::None;
        std::string textKey;
    };
    struct pageInfo {
        std::vector<optionInfo> options;
    };
    using Rows = std::vector<Ref<KXSettingControl>>;

    /// What a page shows and does.
    class pageHandler : public engine::Object {
    public:
        /// The rows are those just built, in the order of the options.
        virtual void prepare(const Rows& rows, KXSettings& settings) = 0;
        virtual void update(KXSettings& /*settings*/) {}
        virtual std::vector<pageInfo> GetPages() const = 0;
    };
    class optionsPageHandler;
    class creditsPageHandler;
    class controlsPageHandler;
    class audioPageHandler;

    /// Holds a slider's change back until the slider has rested.
    class sliderDelayHandler {
    public:
        Callback<> apply;

        void changeComes(const KXSettings& settings);
        void update();
        void triggerApply();
        void closing() { triggerApply(); }

    private:
        float applyTime_ = 0.0f;
        bool waitigApply_ = false;
    };

    /// A pool of rows of one kind, which starts with the authored one.
    class resouceList {
    public:
        explicit resouceList(KXSettingControl& first);

        void deactivateAll();
        KXSettingControl& activateOne();

    private:
        int activeCount_ = 0;
        Rows resses_;
    };

    float creditsScrollSpeed = 0.0f;      ///< By gamepad, in scrollbar value a second.
    float creditsAutoScrollSpeed = 0.0f;  ///< By themselves.
    Ref<engine::ui::Canvas> canvas;
    float applySliderDelay = 1.0f;
    Ref<engine::ui::ToggleGroup> pageButtonsGroup;
    Rows mainButtons;
    Ref<engine::ui::Text> title;
    Ref<engine::ClipPlayer> anim;
    std::string openAnim;
    std::string closeAnim;
    Rows controlReses;
    Ref<engine::ui::Selectable> closeButton;
    Ref<engine::ui::Group> contentGroup;
    engine::audio::Id akOpen;
    engine::audio::Id akClose;
    engine::audio::Id akTab;
    engine::audio::Id aktToggleOn;
    engine::audio::Id akToggleClose;
    engine::audio::Id akResetSelect;
    Ref<engine::ui::Box> safeArea;

    /// Makes the one screen first if need be, also to close it.
    static void open(bool open);
    void setVisible(bool open);
    State state() const { return state_; }
    void pageSelected(KXSettingControl& pageButton, int index);

    engine::ClipState& playAnim(std::string_view clip);
    NVActionManager::Handle doAction(float time, Callback<void(float)> update, Callback<> onFinish);
    void refreshSafeArea();
    void handleToggle(bool on);
    void postAk(engine::audio::Id event);
    /// No page has a slider, so there is nothing to apply.
    void applySliders() {}

    static std::shared_ptr<KXUserPreferences::GlobalPreferences> globalPreferences();
    static void setGlobalPreferences(std::shared_ptr<KXUserPreferences::GlobalPreferences> record);
    static std::shared_ptr<KXUserPreferences::DeviceTypePreferences> devicePreferences();
    static void setDevicePreferences(
        std::shared_ptr<KXUserPreferences::DeviceTypePreferences> record);
    static bool isDragging(const engine::SceneObject& object);

    static void describe(engine::TypeBuilder<KXSettings>& type);

private:
    void whenCreated() override;
    void whenEnabled() override { refreshSafeArea(); }
    void eachFrame() override;
    void whenDestroyed() override;

    void show();
    void hide();
    void ensure();
    void prepareControls();
    void buildPage(KXSettingControl& pageButton, pageHandler& handler);
    KXSettingControl& appendRow(KXSettingControl::Type type);
    void linkRows(const Rows& rows);

    Ref<engine::ui::Selectable> lastSelected_;
    KXInput kxInput_;
    KXMenuControlWithoutCursor menuControl_;
    State state_ = State::Closed;
    std::map<KXSettingControl::Type, resouceList> controlStack_;
    std::array<std::unique_ptr<pageHandler>, 4> pageHandlers_;
    NVActionManager actionManager_;
    NVActionManager::Handle turnPageAction_;
    sliderDelayHandler delayHandler_;
    Ref<pageHandler> currentPage_;
};

}  // namespace quillon
