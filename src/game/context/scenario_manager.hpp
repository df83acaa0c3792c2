#pragma once

#include "foundation/core.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

/// Named sets of start options. Beside the game context, it makes the game start with one of them.
class KXScenerioManager : public engine::Component {
public:
    enum class LevelFinishBehaviour { ShowMenu, DoNothing };

    struct LevelPiece {
        Vec3 startPos{engine::notSet};  ///< NaN for the level's own start.
        LevelPath path;

        static void describe(engine::TypeBuilder<LevelPiece>& type);
    };

    struct GameInitializationModifiers {
        bool fastMainMenu = false;
        bool dontUseCloud = false;
        std::vector<LevelPiece> sequence;  ///< The first becomes the mid-level save.
        bool showMainMenu = true;          ///< False opens the mid-level save at once.
        int weaponId = -1;
        int shieldId = -1;
        LevelFinishBehaviour levelFinishBehaviour = LevelFinishBehaviour::ShowMenu;
        float closeGameAfter = -1.0f;  ///< Seconds of game time; 0 or less for never.

        static void describe(engine::TypeBuilder<GameInitializationModifiers>& type);
    };

    struct ModifierEntry {
        std::string name;
        GameInitializationModifiers initializationModifier;

        static void describe(engine::TypeBuilder<ModifierEntry>& type);
    };

    int selectedScenario = 0;
    std::vector<ModifierEntry> scenarioList;

    const GameInitializationModifiers& initializationModifiers() const;

    static void describe(engine::TypeBuilder<KXScenerioManager>& type);
};

}  // namespace quillon
