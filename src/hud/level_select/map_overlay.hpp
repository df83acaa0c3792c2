#pragma once

#include "engine/ui/selectable.hpp"
#include "menus/navigation/menu_control.hpp"

namespace quillon {

class KXLevelSelectMenuUI;
class KXPredownloadHud;
class KXStoryBook;

/// The button with the world's name. Clicking it zooms out; to a gamepad it is a slider that steps
/// from world to world.
class KXLevelSelectWorldButton : public engine::ui::Selectable,
                                 public engine::ui::ClickListener,
                                 public KXMenuControlWithoutCursor::IControl {
public:
    Ref<KXLevelSelectMenuUI> ui;

    void Press();
    void whenClicked(engine::ui::PointerEvent& pointer) override;

    float value() const override;
    /// Only whether it is more or less than `value` counts: one write moves one world.
    void setValue(float value) override;
    KXMenuControlWithoutCursor::Type type() const override;
    KXMenuControlWithoutCursor::Direction direction() const override;
    float valueChangeSpeed() const override { return 0.5f; }

private:
    void whenStarted() override;
    void controlTypeCanged(KXMenuControlWithoutCursor::ControlType type);

    float lastMoveTime_ = 0.0f;
};

/// What lies over the map: the world's name, the buttons, the story book and the download notifier.
class KXLevelSelectHud : public engine::Component {
public:
    Ref<engine::ui::Canvas> canvas;
    Ref<engine::ui::Group> worldDisplayer;
    std::vector<Ref<engine::ui::Text>> worldButtonTexts;
    Ref<KXStoryBook> storyBook;
    Ref<KXPredownloadHud> predownloadHud;
    Ref<KXLevelSelectWorldButton> worldButton;
    Ref<engine::Transform> leaderboardButton;
    float maxTextScale = 0.0f;
    float maxTextLength = 0.0f;
    std::vector<Ref<engine::ui::Box>> safeAreas;

    Ref<KXLevelSelectMenuUI> menuUI() const { return worldButton->ui; }
    void setMenuUI(Ref<KXLevelSelectMenuUI> map) { worldButton->ui = std::move(map); }
    /// The map's selected world.
    int worldIndex() const { return worldIndex_; }
    void setWorldIndex(int index);
    void setWorldButtonVisiblility(bool visible);
    void refreshSafeArea();

    void worldButtonAction();
    void storyButtonAction();
    void storyCloseAction();
    void setOptionsOpenAction(bool open);
    void leaderboardAction();
    void gameCenterAction();

    static void describe(engine::TypeBuilder<KXLevelSelectHud>& type);

private:
    void whenCreated() override;
    void whenEnabled() override { refreshSafeArea(); }
    void whenDestroyed() override;

    int worldIndex_ = -1;
};

}  // namespace quillon
