/*
 * Turns an SVG source into built files according to its kind: a sheet becomes an atlas PNG and a
 * sheet file that describes it, a texture becomes one PNG, and a library writes nothing. For a
 * sheet, each drawing is rendered at the file's density, all are packed together, and then each is
 * described by its place in the atlas. Pixel measures are divided by the density on the way out.
 * Rendered drawings and atlas places are matched by index, so their order must not change between
 * packing and describing.
 */
#include <glm/common.hpp>

#include "animation/sprites/sheet_file.hpp"
#include "animation/sprites/sprite_sheet.hpp"
#include "pipeline/drawings/atlas.hpp"
#include "pipeline/drawings/ink_parts.hpp"
#include "pipeline/steps/build_step.hpp"

namespace quillon::pipeline {
namespace {

void saveTexture(const Picture& picture, const DrawingFile& file, const std::string& path,
                 Job& job) {
    picture.savePng(job.output(path + ".png"), {{"density", fmt::to_string(file.density)},
                                                {"wrap", file.repeats ? "repeat" : "clamp"}});
}

/// A frame's origin is the centre of its untrimmed picture, so that is laid round the pivot.
SpriteAttribute describePicture(const RenderedDrawing& rendered, const PixelRect& place,
                                float density) {
    const Vec2 corner = Vec2(place.x, place.y) / density;
    const Vec2 size = Vec2(place.width, place.height) / density;
    // With a density of 2, a picture of 40 by 20 pixels with its pivot at (10, 10) has size (20,
    // 10), offset (5, 0) and untrimmed size (30, 10). The pivot then lies 15 units from either
    // side, at the centre.
    const Vec2 offset = size * 0.5f - rendered.pivot / density;
    const Vec2 untrimmed = size + 2.0f * glm::abs(offset);
    std::string name = rendered.drawing.name;
    if (!name.ends_with(Norvak::SpriteSheet::frameExtension)) {
        name += Norvak::SpriteSheet::frameExtension;
    }
    return {name,     corner.x,  corner.y,    size.x,     size.y,
            offset.x, -offset.y, untrimmed.x, untrimmed.y};
}

/// The parts of a picture that show anything, in texels from its bottom left.
std::vector<std::array<float, 8>> describeParts(const Picture& picture, float density) {
    std::vector<std::array<float, 8>> parts;
    for (const InkPart& part : inkedParts(picture)) {
        std::array<float, 8>& corners = parts.emplace_back();
        for (std::size_t corner = 0; corner < part.size(); ++corner) {
            corners[2 * corner] = part[corner].x / density;
            // Turns y to count up from the bottom: at a height of 100 and a density of 2, a corner
            // 20 pixels below the top comes out at 40.
            corners[2 * corner + 1] =
                (static_cast<float>(picture.height()) - part[corner].y) / density;
        }
    }
    return parts;
}

void buildSheet(const DrawingFile& file, Job& job) {
    std::vector<RenderedDrawing> drawings;
    for (const Drawing& drawing : file.drawings) {
        drawings.push_back(file.render(drawing, file.density));
    }
    const Atlas atlas = packAtlas(drawings);

    SheetFile sheet{
        .atlas = job.assetPath() + " atlas", .shader = file.shader, .layer = file.layer};
    sheet.project.sheet = {atlas.picture.width() / file.density,
                           atlas.picture.height() / file.density, file.density, Atlas::padding};
    for (std::size_t i = 0; i < drawings.size(); ++i) {
        const SpriteAttribute picture = describePicture(drawings[i], atlas.places[i], file.density);
        sheet.project.sprites.push_back(picture);
        // A drawing with a border gets no parts. The border goes from left, top, right, bottom to
        // left, bottom, right, top. Both maps use the sprite's final name, extension included, as
        // their key.
        if (const Vec4 border = drawings[i].drawing.border; border != Vec4(0.0f)) {
            sheet.borders[picture.name] = {border.x, border.w, border.z, border.y};
        } else if (auto parts = describeParts(drawings[i].picture, file.density); !parts.empty()) {
            sheet.parts[picture.name] = std::move(parts);
        }
    }
    // The sheet holds the atlas name without the ".png" that saveTexture adds.
    saveTexture(atlas.picture, file, sheet.atlas, job);
    writeFile(job.output(job.assetPath() + SheetFile::extension), sheet.serialize());
}

void buildDrawings(Job& job) {
    const DrawingFile file(job.source(), job.input(drawingLibrary));
    if (file.kind == DrawingFile::Kind::Sheet) {
        buildSheet(file, job);
    } else if (file.kind == DrawingFile::Kind::Texture) {
        saveTexture(file.renderTexture(), file, job.assetPath(), job);
    }
}

const StepRegistration step({.suffix = ".svg", .version = 5, .run = buildDrawings});

}  // namespace
}  // namespace quillon::pipeline
