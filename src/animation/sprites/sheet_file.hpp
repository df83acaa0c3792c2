#pragma once

#include <map>

#include "animation/sprites/sheet_description.hpp"

namespace quillon {

/// A sheet as the content build writes it: a JSON description, with a few keys of its own added.
struct SheetFile {
    static constexpr const char* extension = ".sheet";

    SpriteSheetDataParser::Project project;
    std::string atlas;   ///< The texture's asset path.
    std::string shader;  ///< Empty for the default one.
    int layer = 0;
    std::map<std::string, std::array<float, 4>> borders;  ///< Left, bottom, right, top.
    /// For the pictures that have them, the parts of their rectangle that show anything: the
    /// corners of each as x and y in texels from the rectangle's bottom left (`Sprite::parts`).
    std::map<std::string, std::vector<std::array<float, 8>>> parts;

    static SheetFile parse(std::string_view text);
    std::string serialize() const;
};

}  // namespace quillon
