#pragma once

#include "menus/menu.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

class KXLevelSelectMenuUI;

/// The screen that holds the world map. The map itself exists only while the screen is shown.
class KXLevelSelectMenu3 : public KXMenu {
public:
    Callback<void(const LevelPath&, KXLevelSelectMenu3&)> levelSelectedAction;
    Callback<> loadSavedGameAction;  ///< Opens the recorded games.
    Ref<KXLevelSelectMenuUI> ui;

    static Ref<KXLevelSelectMenu3> construct();

    /// Where the character will stand when the map is next made; none for the first stone.
    void prepare(const std::optional<LevelPath>& path, bool newlyCompleted);
    void setVisible(bool visible) override;
    bool controlsEnabled() const override { return false; }
    /// While the story book is open, the map and the shade over it, under the book: shown as a
    /// picture while none of it moves.
    std::optional<int> stillBelow() const override;

    bool inputsDisabled() const;
    void setInputsDisabled(bool disabled);

private:
    void whenStarted() override;
    void updateRatingReminder();

    std::optional<LevelPath> characterPath_;
    bool mapNewlyCompleted_ = false;
};

}  // namespace quillon
