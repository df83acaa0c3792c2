#pragma once

#include <filesystem>
#include <iosfwd>

#include "animation/cutout/data/coordinates.hpp"

/// A cut-out scene as XML holds it: every node's drawings, and its place at every frame.
namespace quillon::ToomBoomToOrvex {

struct ToomBoomData;

/// Throws on a number far beyond any real animation, which sums and loops over frames cannot take.
int checkedFrame(int frame);

struct Frame {
    Vec2 pivot;  ///< Texels from the top-left corner, y down.
    std::string name;
    Vec2 originalSize;
};

struct DrawingKeyFrame {
    std::string name;  ///< Empty for no drawing.
    int frameIndex = 0;
    int time = 0;
};

struct SpriteData {
    Vec2 pivot;
    const ToomBoomData* tbd = nullptr;
    std::string name;
    std::string parent;
    std::vector<Frame> frames;
    std::vector<DrawingKeyFrame> frameKeys;
    std::vector<Mat4> matrices;
    std::vector<Coordinates> coordinates;
    bool hasImage = false;

    /// Throws until the scene has been prepared.
    std::filesystem::path getImagePath(const std::string& drawingName) const;
};

struct ToomBoomData {
    std::vector<SpriteData> sprites;
    std::string fileExtension;
    std::filesystem::path folderPath;
    std::filesystem::path filePath;
    int startFrame = 0;
    int endFrame = 0;
    int sceneWidth = 0;
    int sceneHeight = 0;

    /// Points the nodes back at this record, which must then stay where it is.
    void prepare(const std::filesystem::path& file);
};

/// These throw on a text that is not a scene, and on a value of the wrong kind.
namespace ToomBoomParser {

ToomBoomData parse(const std::filesystem::path& file);
ToomBoomData parse(std::istream& text);
ToomBoomData parseString(std::string_view text);

}  // namespace ToomBoomParser
}  // namespace quillon::ToomBoomToOrvex
