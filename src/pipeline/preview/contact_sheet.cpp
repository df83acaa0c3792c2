/*
 * Puts previews of a source on one page: the clips of a rig as strips of poses, a texture, or the
 * drawings of a file. The kind of source decides which function makes the tiles, and layOut then
 * places them in rows under their captions. The options choose the zoom, the background, the
 * number of poses, and which clips or drawings are shown.
 */
#include "pipeline/preview/contact_sheet.hpp"

#include <cairo.h>
#include <fmt/format.h>
#include <glm/common.hpp>

#include <algorithm>

#include "pipeline/rigs/puppet.hpp"

namespace quillon::pipeline {
namespace {

constexpr int pageWidth = 1600;
constexpr int gap = 10;
constexpr int captionHeight = 16;
constexpr int letterWidth = 7;

struct Tile {
    std::string caption;
    Picture picture;
};

bool isListed(const std::vector<std::string>& names, const std::string& name) {
    return std::ranges::count(names, name) > 0;
}

bool isWanted(const PreviewOptions& options, const std::string& name) {
    return options.only.empty() || isListed(options.only, name);
}

Picture layOut(const std::vector<Tile>& tiles, const PreviewOptions& options) {
    std::vector<glm::ivec2> places;
    glm::ivec2 next{gap, gap};
    glm::ivec2 size{gap, gap};
    for (const Tile& tile : tiles) {
        const int width =
            std::max(tile.picture.width(), static_cast<int>(tile.caption.size()) * letterWidth);
        // The first tile of a row never wraps, so one wider than the page still gets a place and
        // widens the page. Tiles of 700 stand at 10 and 720; the third would end at 2130 and
        // starts a new row, below the tallest tile so far.
        if (next.x > gap && next.x + width > pageWidth) {
            next = {gap, size.y};
        }
        places.push_back(next);
        next.x += width + gap;
        size = glm::max(size, {next.x, next.y + captionHeight + tile.picture.height() + gap});
    }

    Picture page(size.x, size.y);
    const Picture::Painter painter = page.paint();
    // Read as hexadecimal, red first: "FF8000" gives 1, about 0.5 and 0. Throws when it does not
    // start with a number.
    const unsigned long color = std::stoul(options.background, nullptr, 16);
    cairo_set_source_rgb(painter.get(), (color >> 16 & 0xFF) / 255.0, (color >> 8 & 0xFF) / 255.0,
                         (color & 0xFF) / 255.0);
    cairo_paint(painter.get());
    cairo_set_source_rgb(painter.get(), 0.15, 0.1, 0.2);
    cairo_set_font_size(painter.get(), 12);
    for (std::size_t index = 0; index < tiles.size(); ++index) {
        page.paste(tiles[index].picture, places[index].x, places[index].y + captionHeight, 0);
        cairo_move_to(painter.get(), places[index].x, places[index].y + captionHeight - 4);
        cairo_show_text(painter.get(), tiles[index].caption.c_str());
    }
    return page;
}

void markPoint(Picture& picture, glm::vec2 point, glm::vec2 reach) {
    const Picture::Painter painter = picture.paint();
    cairo_set_source_rgba(painter.get(), 0.9, 0.1, 0.4, 0.55);
    cairo_rectangle(painter.get(), point.x - reach.x, point.y - 0.5, 2 * reach.x, 1);
    cairo_rectangle(painter.get(), point.x - 0.5, point.y - reach.y, 1, 2 * reach.y);
    // One fill for both bars, so the translucent colour is not doubled where they cross.
    cairo_fill(painter.get());
}

std::vector<Tile> drawingTiles(const DrawingFile& file, const PreviewOptions& options) {
    std::vector<Tile> tiles;
    for (const Drawing& drawing : file.drawings) {
        if (isWanted(options, drawing.name)) {
            RenderedDrawing rendered = file.render(drawing, options.zoom);
            markPoint(rendered.picture, rendered.pivot, {4, 4});
            tiles.push_back({drawing.name, rendered.picture});
        }
    }
    return tiles;
}

Tile textureTile(DrawingFile& file, const PreviewOptions& options) {
    file.density = options.zoom;
    const Picture texture = file.renderTexture();
    // Two by two, so that the seams lie inside the tile. Copy 3 is at column 3 % 2 = 1 and row 3 /
    // 2 = 1.
    const int copies = file.repeats ? 2 : 1;
    Picture tiled(texture.width() * copies, texture.height() * copies);
    for (int copy = 0; copy < copies * copies; ++copy) {
        tiled.paste(texture, copy % copies * texture.width(), copy / copies * texture.height(), 0);
    }
    return {"", tiled};
}

Picture clipStrip(const Puppet& puppet, std::size_t clip, int count) {
    const auto [first, last] = puppet.timeline().clips[clip];
    // A cyclic clip leaves out its end, which would lead back to the first pose. Of frames 0 to 9,
    // five poses are 0, 2, 4, 6 and 8 there, and 0, 2, 5, 7 and 9 otherwise, where the last comes
    // out as 10 and is held at 9. The maximum avoids dividing by zero for a single pose.
    const int intervals = puppet.rig().clips[clip].isCyclic() ? count : std::max(1, count - 1);
    std::vector<int> frames;
    // Starting around the origin keeps it inside the cell. All poses widen the same bounds, so the
    // cells are of one size and the origins stand on one line.
    glm::vec2 low{-1};
    glm::vec2 high{1};
    for (int pose = 0; pose < count; ++pose) {
        frames.push_back(std::min(last, first + (last + 1 - first) * pose / intervals));
        puppet.widenTo(frames.back(), low, high);
    }

    const glm::ivec2 cell = glm::ceil(high - low);
    Picture strip(cell.x * count, cell.y);
    const Picture::Painter painter = strip.paint();
    for (int pose = 0; pose < count; ++pose) {
        const glm::vec2 origin = glm::vec2(pose * cell.x, 0) - low;
        markPoint(strip, origin, {cell.x / 3, 3});
        // Undoes the shift of the pose before, or the shifts would add up.
        cairo_identity_matrix(painter.get());
        cairo_translate(painter.get(), origin.x, origin.y);
        puppet.paint(painter.get(), frames[pose]);
    }
    return strip;
}

std::vector<Tile> clipTiles(Job& job, const PreviewOptions& options) {
    const Puppet puppet(job, options.zoom, options.hidden);
    std::vector<Tile> tiles;
    for (std::size_t clip = 0; clip < puppet.rig().clips.size(); ++clip) {
        const std::string& name = puppet.rig().clips[clip].name;
        if (isWanted(options, name)) {
            tiles.push_back(
                {fmt::format("{} {}", clip, name), clipStrip(puppet, clip, options.poses)});
        }
    }
    return tiles;
}

}  // namespace

Picture makeContactSheet(Job& job, const PreviewOptions& options) {
    if (job.source().extension() == ".rig") {
        return layOut(clipTiles(job, options), options);
    }
    DrawingFile file(job.source(), job.input(drawingLibrary));
    if (file.kind == DrawingFile::Kind::Texture) {
        return layOut({textureTile(file, options)}, options);
    }
    return layOut(drawingTiles(file, options), options);
}

}  // namespace quillon::pipeline
