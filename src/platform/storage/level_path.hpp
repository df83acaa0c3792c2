#pragma once

#include <compare>
#include <optional>
#include <string>
#include <string_view>

#include "engine/fwd.hpp"

namespace quillon {

/// The address of a level in the catalogue. Its hash and its texts name saved records, so they
/// must never change. Authored as [game, world, level] or [game, world, level, subLevel].
struct LevelPath {
    static constexpr int noSubLevel = -1;
    /// The game of the menu map, and of a jump that leads nowhere.
    static constexpr int noGame = -1;

    int game = 0;
    int world = 0;
    int level = 0;
    int subLevel = noSubLevel;

    /// The inverse of `GetHashCode`, for game, world and level from -1 to 98.
    static LevelPath fromHashCode(int hashCode);
    /// Reads "G.W.L"; none for any other text.
    static std::optional<LevelPath> parse(std::string_view text);

    bool isSubLevel() const { return subLevel >= 0; }
    LevelPath withSubLevel(int index) const { return {game, world, level, index}; }
    LevelPath mainLevel() const { return withSubLevel(noSubLevel); }

    int GetHashCode() const;
    /// The difference of the first unequal field.
    int CompareTo(const LevelPath& other) const;
    /// As "0.2.5.-1".
    std::string uniqueId() const;
    /// As "(game:1 world:2 level:3 sub level:0)".
    std::string ToString() const;

    auto operator<=>(const LevelPath&) const = default;

    void readFrom(const engine::Node& node, engine::Reader& reader);
};

}  // namespace quillon
