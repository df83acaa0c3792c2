#pragma once

#include "game/level/special_modifiers.hpp"
#include "platform/storage/level_progress_data.hpp"

namespace quillon {

struct KXGameStatistics;

/// A snapshot of a level in play. Also known as `KXMap::GameState`.
struct GameState {
    /// One for each stateful modifier. None in a state that only gives a start position.
    std::optional<SavedState::List> states;
    int enabledControls = 0;
    KXLevelProgressData::CoinData coinData;
    Vec2 chrPos;
    Vec2 chrPosForSuccess;
    Vec2 dreamGatePos;
    bool success = false;  ///< The sublevel entered from here was completed.
    float timePassed = 0.0f;
    std::shared_ptr<KXGameStatistics> statistics;
    bool tutorialsAsked = false;
};

}  // namespace quillon
