#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace quillon::tilemapv2generator {

/// North edges are tops, south edges undersides, and west and east edges the left and right walls.
enum class Side { north, south, west, east };
/// Start and end pictures close an open run of edges, and also serve as convex corners.
enum class SideImages { start, middle, end };

inline constexpr int sideCount = 4;

namespace EnumMethods {
constexpr bool IsHorizontal(Side side) {
    return side == Side::north || side == Side::south;
}
constexpr bool IsVertical(Side side) {
    return side == Side::west || side == Side::east;
}
constexpr bool isPositive(Side side) {
    return side == Side::north || side == Side::east;
}
constexpr bool isNegative(Side side) {
    return side == Side::south || side == Side::west;
}
}  // namespace EnumMethods

struct MiddleData {
    int imageCount = 0;
    float yMoveRate = 0.0f;
};

/// How many pictures of each kind a side has.
struct SideData {
    std::array<int, 3> imageCounts{};

    int getImageCount(SideImages kind) const { return imageCounts.at(static_cast<int>(kind)); }
    void setImageCount(SideImages kind, int count) {
        imageCounts.at(static_cast<int>(kind)) = count;
    }
};

/// Describes the pictures from which a terrain style is imported.
struct ProjectData {
    using Side = tilemapv2generator::Side;
    using SideImages = tilemapv2generator::SideImages;

    static constexpr std::string_view ImageFolder = "images";
    static constexpr std::string_view nameSeperator = "_";
    static constexpr std::string_view mainFileName = "data.txt";
    static constexpr std::string_view centerImage = "center";
    static constexpr std::string_view imageExtension = "png";

    std::string name;
    MiddleData center;
    std::vector<SideData> sides;  ///< In the order of Side.

    /// None for text that holds no "ProjectData" document.
    static std::optional<ProjectData> load(std::string_view xml);
    /// Such as "rock_north_middle_0.png".
    std::string pictureName(Side side, SideImages kind, int index) const;
};

}  // namespace quillon::tilemapv2generator
