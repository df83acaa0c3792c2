/*
 * Names the fields of the start options for the engine's type builder, from the component down to
 * a single level piece, and picks the options of the selected scenario.
 */
#include "game/context/scenario_manager.hpp"

namespace quillon {

void KXScenerioManager::LevelPiece::describe(engine::TypeBuilder<LevelPiece>& type) {
    type.field("startPos", &LevelPiece::startPos).field("path", &LevelPiece::path);
}

void KXScenerioManager::GameInitializationModifiers::describe(
    engine::TypeBuilder<GameInitializationModifiers>& type) {
    using Self = GameInitializationModifiers;
    type.field("fastMainMenu", &Self::fastMainMenu)
        .field("dontUseCloud", &Self::dontUseCloud)
        .field("sequence", &Self::sequence)
        .field("showMainMenu", &Self::showMainMenu)
        .field("weaponId", &Self::weaponId)
        .field("shieldId", &Self::shieldId)
        .field("levelFinishBehaviour", &Self::levelFinishBehaviour)
        .field("closeGameAfter", &Self::closeGameAfter);
}

void KXScenerioManager::ModifierEntry::describe(engine::TypeBuilder<ModifierEntry>& type) {
    type.field("name", &ModifierEntry::name)
        .field("initializationModifier", &ModifierEntry::initializationModifier);
}

void KXScenerioManager::describe(engine::TypeBuilder<KXScenerioManager>& type) {
    type.field("selectedScenario", &KXScenerioManager::selectedScenario)
        .field("scenarioList", &KXScenerioManager::scenarioList);
}
ENGINE_REGISTER(KXScenerioManager);

const KXScenerioManager::GameInitializationModifiers& KXScenerioManager::initializationModifiers()
    const {
    // The index is checked: at() throws std::out_of_range when the list is empty or the number is
    // too large. A negative number throws too, since the cast turns -1 into the largest
    // std::size_t. The reference points into `scenarioList`, so it holds only until that list
    // changes.
    return scenarioList.at(static_cast<std::size_t>(selectedScenario)).initializationModifier;
}

}  // namespace quillon
