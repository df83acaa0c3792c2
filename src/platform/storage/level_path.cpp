/*
 * Packs a level's four fields into one decimal int and unpacks it again, with two digits each for
 * game, world and level and the sublevel above them. Both directions use the same factors, so
 * changing one would make existing hashes unpack to other levels. The texts are built apart from
 * the hash, and an authored path has its length checked before a field is taken.
 */
#include "platform/storage/level_path.hpp"

#include <cstdio>

#include "foundation/core.hpp"

namespace quillon {
namespace {

constexpr int worldFactor = 100;
constexpr int levelFactor = 10000;
constexpr int subLevelFactor = 1000000;

}  // namespace

LevelPath LevelPath::fromHashCode(int hashCode) {
    // Adding one to every field first keeps a -1 from borrowing from its neighbour.
    const long long raised = hashCode + 1LL + worldFactor + levelFactor + subLevelFactor;
    // The path 0.2.5.-1 hashes to -949800, which is raised to 60301. Its fields come out as 1, 3,
    // 6 and 0, and taking the one off again gives 0, 2, 5 and -1.
    const auto field = [](long long value) { return static_cast<int>(value - 1); };
    return {field(raised % worldFactor), field(raised % levelFactor / worldFactor),
            field(raised % subLevelFactor / levelFactor), field(raised / subLevelFactor)};
}

std::optional<LevelPath> LevelPath::parse(std::string_view text) {
    LevelPath path;
    char surplus = 0;
    // A character after the third number raises the count to 4, so "1.2.3x" is refused. At most
    // four characters per number keep each within int.
    const int fieldCount = std::sscanf(std::string(text).c_str(), "%4d.%4d.%4d%c", &path.game,
                                       &path.world, &path.level, &surplus);
    return fieldCount == 3 ? std::optional(path) : std::nullopt;
}

int LevelPath::GetHashCode() const {
    const auto scaled = [](int value, long long factor) { return value * factor; };
    return static_cast<int>(game + scaled(world, worldFactor) + scaled(level, levelFactor) +
                            scaled(subLevel, subLevelFactor));
}

int LevelPath::CompareTo(const LevelPath& other) const {
    for (const auto field :
         {&LevelPath::game, &LevelPath::world, &LevelPath::level, &LevelPath::subLevel}) {
        if (this->*field != other.*field) {
            return this->*field - other.*field;
        }
    }
    return 0;
}

std::string LevelPath::uniqueId() const {
    return fmt::format("{}.{}.{}.{}", game, world, level, subLevel);
}

std::string LevelPath::ToString() const {
    const std::string sub = isSubLevel() ? fmt::format(" sub level:{}", subLevel) : "";
    return fmt::format("(game:{} world:{} level:{}{})", game, world, level, sub);
}

void LevelPath::readFrom(const engine::Node& node, engine::Reader& reader) {
    const auto fields = reader.read<std::vector<int>>(node);
    if (fields.size() != 3 && fields.size() != 4) {
        node.fail("a level path is [game, world, level], and may end in a sublevel");
    }
    *this = {fields[0], fields[1], fields[2], fields.size() == 4 ? fields[3] : noSubLevel};
}

}  // namespace quillon
