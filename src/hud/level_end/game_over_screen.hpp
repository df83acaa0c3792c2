#pragma once

#include "engine/audio/sound_id.hpp"
#include "foundation/actions/timed_callbacks.hpp"
#include "input/input.hpp"
#include "menus/navigation/menu_control.hpp"

namespace quillon {

class KXGameOverMenu2;
class KXUIDescriptionPanel;
struct ObjectiveChange;

/// The level-end screen: names the level, and plays its result panels one after the other.
class KXGameOverMenuUI : public engine::Component {
public:
    enum class State { PlayingNormal, PlayingFast, Finished, Idle };

    /// A result panel. The screen waits for whatever timed work it starts through the screen.
    class ObjectiveMenu : public engine::Component {
    public:
        Vec2 tutorialPos;  ///< Where its hint opens, in its own space.

        /// The kind of objective that it shows.
        virtual int objectiveId() const = 0;
        virtual void doAnimations(KXGameOverMenuUI& screen) = 0;
        virtual void setProgress(const ObjectiveChange& change);

        /// What the objective asks for.
        float objectiveValue() const { return objectiveValue_; }
        Vec3 tutorialRealPos() const;
        void reflection_showTutorial(KXGameOverMenuUI& screen) { screen.showHint(*this); }

        static void describe(engine::TypeBuilder<ObjectiveMenu>& type);

    private:
        float objectiveValue_ = 0.0f;
    };

    std::string animOpening;
    Ref<engine::ClipPlayer> anim;
    std::string levelTextKey = "menu/common/level";
    engine::audio::Id akAppear;
    engine::audio::Id akRollof;
    engine::audio::Id akRestart;
    engine::audio::Id akMenu;
    Ref<engine::ui::Canvas> canvas;
    Ref<engine::ui::Text> completedText;
    Ref<KXGameOverMenu2> goMenu;
    std::vector<Ref<ObjectiveMenu>> menus;  ///< In the order in which they play.
    State state = State::Idle;
    Ref<engine::ui::Text> optionalDeathCount;
    Ref<engine::ui::Selectable> firstSelectedItem;
    Ref<KXUIDescriptionPanel> descriptionPanel;

    void prepare(const std::vector<ObjectiveChange>& changes);
    void openWithAnim();
    void close();
    void showHint(ObjectiveMenu& panel);

    void RestartButtonAction();
    /// Leaves for the map.
    void SkipButtonAction();
    void LeaderboardButtonAction();

    void doSimpleAction(float time, Callback<void(float)> update, Callback<> onFinish = {});
    void playAnim(engine::ClipPlayer& player, std::string_view clip, Callback<> onFinish = {});
    void postAkEvent(engine::audio::Id event);

    static void describe(engine::TypeBuilder<KXGameOverMenuUI>& type);

private:
    void whenCreated() override;
    void eachFrame() override;
    void whenDisabled() override;

    float currentAnimSpeed() const;
    void advanceSequence();

    NVActionManager actionManager_;
    Ref<engine::ClipState> currentAnimState_;
    KXInput input_;
    KXMenuControlWithoutCursor menuControl_;
    std::size_t nextAction_ = 0;
    bool hasTimeChallenge_ = false;
};

}  // namespace quillon
