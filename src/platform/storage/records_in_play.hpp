#pragma once

#include "foundation/core.hpp"
#include "platform/storage/level_path.hpp"

namespace quillon {

class KXLevelProgressData;
struct CharacterProgress;

/// What the saved records need of the game above them: which records are in play, and the order of
/// the levels. The game sets these as each runtime starts; until then they answer none.
struct RecordsInPlay {
    Callback<Ref<KXLevelProgressData>()> levelProgress;
    Callback<std::shared_ptr<CharacterProgress>()> characterProgress;
    /// Also stores it.
    Callback<void(std::shared_ptr<CharacterProgress>)> setCharacterProgress;
    /// The level that has to be completed first; none for the first level.
    Callback<std::optional<LevelPath>(const LevelPath&)> previousPath;

    static RecordsInPlay& Shared() { return engine::shared<RecordsInPlay>(); }
};

}  // namespace quillon
