#pragma once

#include "game/save/mid_level_save.hpp"
#include "game/save/object_stream.hpp"

/// The mid-level save as records of an object stream. A dictionary is an array of objects with
/// keys and values in turn; a list of numbers and a set of bits are arrays of those.
namespace quillon::save_graph {

inline constexpr std::string_view libraryName = "Quillon";

namespace classes {
inline constexpr const char* savedData = "KXPersistentLevelStateManager+SavedData";
inline constexpr const char* mapState = "KXLevelProgressManager+MapState";
inline constexpr const char* levelPath = "KXMapData+LevelPath";
inline constexpr const char* gameState = "KXMap+GameState";
inline constexpr const char* vector = "KXMap+SVector2";
inline constexpr const char* coinData = "KXLevelProgressData+CoinData";
inline constexpr const char* statistics = "KXGameStatistics";
inline constexpr const char* controlType = "KXBaseControl+ControlType";
inline constexpr const char* itemSpawnerState = "KXCharacterItemSpawner+state";
}  // namespace classes

/// The one member of an enumeration's record.
inline constexpr const char* enumValue = "value__";

nrbf::Graph toGraph(const MidLevelSave& save);
/// Throws `nrbf::FormatError` on anything that `toGraph` would not have made.
MidLevelSave fromGraph(const nrbf::Graph& graph);

}  // namespace quillon::save_graph
