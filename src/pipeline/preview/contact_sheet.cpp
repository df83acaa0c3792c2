#include "pipeline/preview/contact_sheet.hpp"

#include <cairo.h>
#include <fmt/format.h>
#include <glm/common.hpp>
#include <glm/trigonometric.hpp>

#include <algorithm>
#include <cmath>

#include "pipeline/rigs/timeline.hpp"

namespace quillon::pipeline {
namespace {

constexpr int pageWidth = 1600;
constexpr int gap = 10;
constexpr int captionHeight = 16;
constexpr int letterWidth = 7;
/// Pieces are drawn larger than shown, so that they stay sharp when turned.
constexpr float oversampling = 2;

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
        if (next.x > gap && next.x + width > pageWidth) {
            next = {gap, size.y};
        }
        places.push_back(next);
        next.x += width + gap;
        size = glm::max(size, {next.x, next.y + captionHeight + tile.picture.height() + gap});
    }

    Picture page(size.x, size.y);
    const Picture::Painter painter = page.paint();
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
    const int copies = file.repeats ? 2 : 1;
    Picture tiled(texture.width() * copies, texture.height() * copies);
    for (int copy = 0; copy < copies * copies; ++copy) {
        tiled.paste(texture, copy % copies * texture.width(), copy / copies * texture.height(), 0);
    }
    return {"", tiled};
}

/// Draws the frames of a rig as the game will.
class Puppet {
public:
    Puppet(Job& job, const PreviewOptions& options)
        : options_(options), rig_(readRig(job)), timeline_(bakeTimeline(rig_)) {
        const DrawingFile sheet = readSheetOf(rig_, job);
        for (const Drawing& drawing : sheet.drawings) {
            drawings_.emplace(drawing.name, sheet.render(drawing, options.zoom * oversampling));
        }
    }

    std::vector<Tile> clipTiles() const {
        std::vector<Tile> tiles;
        for (std::size_t clip = 0; clip < rig_.clips.size(); ++clip) {
            if (isWanted(options_, rig_.clips[clip].name)) {
                tiles.push_back({fmt::format("{} {}", clip, rig_.clips[clip].name), strip(clip)});
            }
        }
        return tiles;
    }

private:
    struct Piece {
        const Picture* picture;
        cairo_matrix_t matrix;
        float layer;
    };

    std::optional<Piece> pieceOf(int index, int frame) const {
        const Timeline::Sample& sample = timeline_.frames[frame][index];
        if (sample.drawing == Rig::none) {
            return std::nullopt;
        }
        const RenderedDrawing& drawing = drawings_.at(rig_.nodes[index].drawings[sample.drawing]);
        Piece piece{&drawing.picture, {}, 0};
        cairo_matrix_init_scale(&piece.matrix, 1 / oversampling, 1 / oversampling);
        cairo_matrix_translate(&piece.matrix, -drawing.pivot.x, -drawing.pivot.y);
        for (int node = index; node != Rig::none; node = rig_.nodes[node].parent) {
            if (isListed(options_.hidden, rig_.nodes[node].name)) {
                return std::nullopt;
            }
            const auto& [x, y, z, angle, skew, scaleX, scaleY] =
                timeline_.frames[frame][node].placement.values;
            const float xAxis = glm::radians(angle);
            const float yAxis = glm::radians(angle - skew);
            const cairo_matrix_t local{std::cos(xAxis) * scaleX, -std::sin(xAxis) * scaleX,
                                       std::sin(yAxis) * scaleY, std::cos(yAxis) * scaleY,
                                       x * options_.zoom,        -y * options_.zoom};
            cairo_matrix_multiply(&piece.matrix, &piece.matrix, &local);
            piece.layer += z;
        }
        const cairo_matrix_t& matrix = piece.matrix;
        const bool isFlat = std::abs(matrix.xx * matrix.yy - matrix.xy * matrix.yx) < 1e-4;
        return isFlat ? std::nullopt : std::optional(piece);
    }

    std::vector<Piece> piecesAt(int frame) const {
        std::vector<Piece> pieces;
        for (int node = 0; node < std::ssize(rig_.nodes); ++node) {
            if (const std::optional<Piece> piece = pieceOf(node, frame)) {
                pieces.push_back(*piece);
            }
        }
        std::ranges::stable_sort(pieces, {}, &Piece::layer);
        return pieces;
    }

    static void widenTo(const Piece& piece, glm::vec2& low, glm::vec2& high) {
        for (int corner = 0; corner < 4; ++corner) {
            double x = corner % 2 * piece.picture->width();
            double y = corner / 2 * piece.picture->height();
            cairo_matrix_transform_point(&piece.matrix, &x, &y);
            low = glm::min(low, glm::vec2(x, y));
            high = glm::max(high, glm::vec2(x, y));
        }
    }

    Picture strip(std::size_t clip) const {
        const auto [first, last] = timeline_.clips[clip];
        const int count = options_.poses;
        const int intervals = rig_.clips[clip].isCyclic() ? count : std::max(1, count - 1);
        std::vector<std::vector<Piece>> poses;
        glm::vec2 low{-1};
        glm::vec2 high{1};
        for (int pose = 0; pose < count; ++pose) {
            poses.push_back(
                piecesAt(std::min(last, first + (last + 1 - first) * pose / intervals)));
            for (const Piece& piece : poses.back()) {
                widenTo(piece, low, high);
            }
        }

        const glm::ivec2 cell = glm::ceil(high - low);
        Picture strip(cell.x * count, cell.y);
        const Picture::Painter painter = strip.paint();
        for (int pose = 0; pose < count; ++pose) {
            const glm::vec2 origin = glm::vec2(pose * cell.x, 0) - low;
            markPoint(strip, origin, {cell.x / 3, 3});
            for (const Piece& piece : poses[pose]) {
                cairo_identity_matrix(painter.get());
                cairo_translate(painter.get(), origin.x, origin.y);
                cairo_transform(painter.get(), &piece.matrix);
                cairo_set_source_surface(painter.get(), piece.picture->surface(), 0, 0);
                cairo_paint(painter.get());
            }
        }
        return strip;
    }

    const PreviewOptions& options_;
    Rig rig_;
    Timeline timeline_;
    std::map<std::string, RenderedDrawing> drawings_;
};

}  // namespace

Picture makeContactSheet(Job& job, const PreviewOptions& options) {
    if (job.source().extension() == ".rig") {
        return layOut(Puppet(job, options).clipTiles(), options);
    }
    DrawingFile file(job.source(), job.input(drawingLibrary));
    if (file.kind == DrawingFile::Kind::Texture) {
        return layOut({textureTile(file, options)}, options);
    }
    return layOut(drawingTiles(file, options), options);
}

}  // namespace quillon::pipeline
