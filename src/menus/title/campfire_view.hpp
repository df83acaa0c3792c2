#pragma once

#include "engine/audio/sound_id.hpp"
#include "input/input.hpp"
#include "menus/title/main_menu.hpp"
#include "platform/native/system_language.hpp"

namespace quillon {

/// The title view: a camera flight to the campfire, the game's name and a hint to press something.
class KXMainMenuUI2 : public engine::Component, public IKXMainMenuUI {
public:
    struct TitleForLanguage {
        SystemLanguage language = SystemLanguage::English;
        Ref<engine::Sprite> title;

        static void describe(engine::TypeBuilder<TitleForLanguage>& type);
    };

    bool destroyOnStart = true;  ///< Unless `startAction` comes first.
    Ref<engine::Camera> menuCamera;
    std::string cameraAnimBoolToCenter = "go to center";
    std::string cameraAnimBoolToGame = "go to game";
    std::string centerStateName = "center";
    std::string startStateName;
    float loadGameDelay = 1.0f;
    Ref<engine::Animator> cameraAnim;
    /// The hint before the flight, and the one that asks for a press.
    std::vector<Ref<engine::TextMesh>> tapHints;
    std::string TapToPlayKey = "menu/main/tap_to_play";
    std::string AnyButtonToPlayKey = "menu/main/any_button_to_play";
    engine::audio::Id akStartEvent;
    engine::audio::Id akToFirePlaceEvent;
    engine::audio::Id akToMapEvent;
    std::vector<TitleForLanguage> titlesForLanguages;
    Ref<engine::SpriteRenderer> titleSprite;
    /// Holds the title, whose own scale the flight animates, and shrinks where the window is
    /// narrow.
    Ref<engine::Transform> titleFrame;
    std::vector<Ref<engine::SpriteRenderer>> setAlphasOnStart;

    void startAction() override;
    void goAway(bool animation) override;

    void startToFirePlaceAnim();
    void refreshTitleSprite();
    void triggerPlay();
    /// With no flight and no delay.
    void triggerFastPlay() { playGame({}); }
    float fireplaceToGame();
    void updateTapToPlay();
    void reflectionTripleTap();

    bool pressAnyKey() const;
    static bool fastMode();
    bool OnStart() const;

    static void describe(engine::TypeBuilder<KXMainMenuUI2>& type);

private:
    void whenStarted() override;
    void eachFrame() override;

    engine::TextMesh& playHint() const { return *tapHints.at(1); }
    // Where the window is too narrow for them, these shrink so as to stay whole in view.
    void fitPlayHint();
    void fitTitle();
    /// The factor, at most 1, by which something so wide about the point must shrink.
    float fitFactor(Vec3 point, float width) const;

    KXInput input_;
    // As authored, which they keep where there is room.
    Vec3 playHintScale_{1.0f};
    Vec3 titleFrameScale_{1.0f};
};

}  // namespace quillon
