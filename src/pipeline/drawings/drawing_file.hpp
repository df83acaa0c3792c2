#pragma once

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "pipeline/drawings/picture.hpp"

namespace quillon::pipeline {

/// The definitions that every drawing may use, under the content folder.
inline constexpr std::string_view drawingLibrary = "Shared/paper.svg";

/// One named drawing of an SVG file. Measures are in SVG units, y down.
struct Drawing {
    std::string name;
    int line = 0;
    glm::vec2 pivot{0};
    std::optional<glm::vec4> box;  ///< x, y, width, height.
    glm::vec4 border{0};           ///< Left, top, right, bottom.
};

/// A drawing as pixels.
struct RenderedDrawing {
    Drawing drawing;
    Picture picture;
    glm::vec2 pivot;  ///< In pixels from the picture's top-left corner.
};

/// An SVG source: a sheet of named drawings, one plain texture, or a library of definitions.
class DrawingFile {
public:
    enum class Kind { Sheet, Texture, Library };

    /// `library` is an SVG file whose definitions are added to this one's, if it exists.
    DrawingFile(std::filesystem::path file, const std::filesystem::path& library);

    Kind kind = Kind::Sheet;
    float density = 2;  ///< Pixels to the SVG unit.
    bool repeats = false;
    std::string shader;
    int layer = 0;
    std::vector<Drawing> drawings;

    const Drawing* find(std::string_view name) const;
    RenderedDrawing render(const Drawing& drawing, float pixelsPerUnit) const;
    Picture renderTexture() const;

private:
    std::string document(const glm::vec4& view, std::string_view definitions,
                         std::string_view body) const;
    glm::vec4 measure(const Drawing& drawing) const;
    Picture rasterise(const glm::vec4& view, float pixelsPerUnit, std::string_view body) const;
    Picture rasteriseSeamless(const glm::vec4& view, float pixelsPerUnit,
                              std::string_view body) const;

    std::filesystem::path file_;
    glm::vec2 size_{0};
    std::string rootStyle_;
    std::string definitions_;
    std::string unfilteredDefinitions_;
    std::vector<std::string> layerIds_;
};

}  // namespace quillon::pipeline
