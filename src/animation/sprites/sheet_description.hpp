#pragma once

#include <filesystem>

#include <nlohmann/json_fwd.hpp>

#include "foundation/core.hpp"

namespace pugi {
class xml_node;
}

namespace quillon {

/// One picture of a sheet description, in texels.
struct SpriteAttribute {
    std::string name;
    float xPos = 0.0f;  ///< The top-left corner, y down.
    float yPos = 0.0f;
    float width = 0.0f;
    float height = 0.0f;
    float offsetX = 0.0f;  ///< The trimmed picture's centre, y up.
    float offsetY = 0.0f;
    float originalWidth = 0.0f;
    float originalHeight = 0.0f;
    float scale = 1.0f;
    float margin = 0.0f;  ///< Cut from every side.

    bool operator==(const SpriteAttribute&) const = default;
};

/// The atlas of a sheet description.
struct SpriteSheetAttribute {
    float width = 0.0f;
    float height = 0.0f;
    float scale = 1.0f;
    int padding = 1;

    bool operator==(const SpriteSheetAttribute&) const = default;
};

/// Reads sheet descriptions of either form, and writes the JSON one.
namespace SpriteSheetDataParser {

enum class Format { Zwoptex, Norvak, Unknown };

struct Project {
    std::vector<SpriteAttribute> sprites;
    SpriteSheetAttribute sheet;
};

Format getFormat(const std::filesystem::path& file);
Project getSprites(const std::filesystem::path& file);
Project parseJson(std::string_view text);
/// `parseJson` of a description already parsed. Throws unless it is an object.
Project readJson(const nlohmann::ordered_json& root);
std::string serialize(const Project& project);

}  // namespace SpriteSheetDataParser

/// Reads sheet descriptions that are property lists. Throws on anything else.
namespace ZwoptexParser {

std::vector<SpriteAttribute> getSprites(const std::filesystem::path& file);
std::vector<SpriteAttribute> getSprites(const std::filesystem::path& file,
                                        SpriteSheetAttribute& sheet);
void getFrames(pugi::xml_node dictionary, std::vector<SpriteAttribute>& sprites);
void getSpriteSheet(pugi::xml_node dictionary, SpriteSheetAttribute& sheet);

}  // namespace ZwoptexParser

/// Marks a sheet that an editing tool is to make.
class SpriteSheetCreateAndDestroySelf : public engine::Asset {};

}  // namespace quillon
