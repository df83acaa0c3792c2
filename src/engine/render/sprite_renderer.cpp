#include "engine/render/sprite_renderer.hpp"

#include <limits>

#include "engine/render/draw_list.hpp"
#include "engine/render/point_bounds.hpp"

namespace engine {
namespace {

struct Corner {
    Vec2 position;
    Vec2 uv;
};

using Polygon = std::vector<Corner>;

/// Cuts a convex polygon along the line where the position along `axis` is `at`, into what lies
/// below and what lies above it. Where an edge crosses the line, the point is reckoned from its
/// corners in one order whichever way round the edge is taken, so that the two sides, and two
/// triangles that share the edge, share the point too.
void split(const Polygon& polygon, int axis, float at, Polygon& below, Polygon& above) {
    below.clear();
    above.clear();
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Corner& from = polygon[i];
        const Corner& to = polygon[(i + 1) % polygon.size()];
        const float here = from.position[axis];
        const float next = to.position[axis];
        if (here <= at) {
            below.push_back(from);
        }
        if (here >= at) {
            above.push_back(from);
        }
        if ((here < at && next > at) || (here > at && next < at)) {
            const bool inOrder = std::pair(from.position.x, from.position.y) <
                                 std::pair(to.position.x, to.position.y);
            const Corner& a = inOrder ? from : to;
            const Corner& b = inOrder ? to : from;
            const float share = (at - a.position[axis]) / (b.position[axis] - a.position[axis]);
            Corner crossing{glm::mix(a.position, b.position, share), glm::mix(a.uv, b.uv, share)};
            crossing.position[axis] = at;
            below.push_back(crossing);
            above.push_back(crossing);
        }
    }
}

/// Twice its area; 0 when it has none.
float doubleArea(const Polygon& polygon) {
    float area = 0.0f;
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        area += cross(polygon[i].position, polygon[(i + 1) % polygon.size()].position);
    }
    return std::abs(area);
}

/// The shares of a sprite's picture that a renderer draws: all within `crop` but `clear`, and
/// within one of `solid` or within none of them, as `inSolid` says. The triangles are cut along the
/// lines of all of them in one order, so that two renderers that draw the two sides meet without a
/// gap or a pixel drawn twice.
class Cutter {
public:
    Cutter(const Rect& crop, std::vector<Rect> solid, bool inSolid, std::vector<Rect> clear)
        : crop_(crop), solid_(std::move(solid)), inSolid_(inSolid), clear_(std::move(clear)) {
        for (const std::vector<Rect>* areas : {&solid_, &clear_}) {
            for (const Rect& area : *areas) {
                addLines(area);
            }
        }
        addLines(crop);
        for (std::vector<float>& lines : lines_) {
            std::ranges::sort(lines);
            lines.erase(std::unique(lines.begin(), lines.end()), lines.end());
        }
    }

    Sprite::Shape cut(const Sprite::Shape& shape) {
        Sprite::Shape result;
        std::size_t cutPieces = 0;
        for (std::size_t i = 0; i + 2 < shape.triangles.size(); i += 3) {
            pieces_.assign(1, {});
            for (std::size_t corner = 0; corner < 3; ++corner) {
                const std::uint16_t at = shape.triangles[i + corner];
                pieces_[0].push_back({shape.vertices[at], shape.uvs[at]});
            }
            for (int axis = 0; axis < 2; ++axis) {
                for (const float line : lines_[axis]) {
                    splitAll(axis, line);
                    // Every piece has three corners or more. Both renderers of a picture stop
                    // here alike.
                    if ((cutPieces + pieces_.size()) * 3 > mostCorners) {
                        overflowed_ = true;
                        return result;
                    }
                }
            }
            cutPieces += pieces_.size();
            for (const Polygon& piece : pieces_) {
                add(result, piece);
            }
        }
        return result;
    }

    /// More pieces than a shape's indices can reach were wanted, and the shape is not whole.
    bool overflowed() const { return overflowed_; }

private:
    void splitAll(int axis, float line) {
        cutPieces_.clear();
        for (const Polygon& piece : pieces_) {
            split(piece, axis, line, below_, above_);
            for (Polygon* side : {&below_, &above_}) {
                if (side->size() >= 3 && doubleArea(*side) > 0.0f) {
                    cutPieces_.push_back(*side);
                }
            }
        }
        pieces_.swap(cutPieces_);
    }

    void add(Sprite::Shape& result, const Polygon& piece) {
        Vec2 middle(0.0f);
        for (const Corner& corner : piece) {
            middle += corner.position / static_cast<float>(piece.size());
        }
        const auto within = [&](const Rect& area) {
            return middle.x > area.x && middle.x < area.xMax() && middle.y > area.y &&
                   middle.y < area.yMax();
        };
        if (!within(crop_) || std::ranges::any_of(clear_, within) ||
            std::ranges::any_of(solid_, within) != inSolid_) {
            return;
        }
        if (result.vertices.size() + piece.size() > mostCorners) {
            overflowed_ = true;
            return;
        }
        const auto first = static_cast<std::uint16_t>(result.vertices.size());
        for (const Corner& corner : piece) {
            result.vertices.push_back(corner.position);
            result.uvs.push_back(corner.uv);
        }
        for (std::size_t corner = 1; corner + 1 < piece.size(); ++corner) {
            result.triangles.insert(result.triangles.end(),
                                    {first, static_cast<std::uint16_t>(first + corner),
                                     static_cast<std::uint16_t>(first + corner + 1)});
        }
    }

    void addLines(const Rect& area) {
        lines_[0].insert(lines_[0].end(), {area.x, area.xMax()});
        lines_[1].insert(lines_[1].end(), {area.y, area.yMax()});
    }

    /// As many as the indices of a shape can reach.
    static constexpr std::size_t mostCorners =
        std::size_t{std::numeric_limits<std::uint16_t>::max()} + 1;

    Rect crop_;
    std::vector<Rect> solid_;
    bool inSolid_ = false;
    std::vector<Rect> clear_;
    bool overflowed_ = false;
    std::array<std::vector<float>, 2> lines_;
    std::vector<Polygon> pieces_;
    std::vector<Polygon> cutPieces_;
    Polygon below_;
    Polygon above_;
};

}  // namespace

Rect SpriteRenderer::localRect() const {
    return sprite ? sprite->localRect() : Rect();
}

Bounds SpriteRenderer::bounds() const {
    return boundsOfRect(localRect(), transform().localToWorld());
}

void SpriteRenderer::draw(DrawList& list) const {
    if (!sprite) {
        return;
    }
    const DrawList::Paint paint{&materialOr(shaders::plain), sprite->texture, &values};
    const bool whole =
        crop == Rect{0.0f, 0.0f, 1.0f, 1.0f} && solid.empty() && !solidOnly && clear.empty();
    if ((!tight || sprite->parts.empty()) && whole) {
        list.addQuad(paint, transform().localToWorld(), localRect(), sprite->uvRect(), color);
        return;
    }
    const Sprite::Shape& drawn = shape();
    list.addFlat(paint, transform().localToWorld(), drawn.vertices, drawn.uvs, drawn.triangles,
                 color);
}

const Sprite::Shape& SpriteRenderer::shape() const {
    if (shapeOf_ == sprite && shapeTight_ == tight && shapeCrop_ == crop && shapeSolid_ == solid &&
        shapeSolidOnly_ == solidOnly && shapeClear_ == clear) {
        return shape_;
    }
    shapeOf_ = sprite;
    shapeTight_ = tight;
    shapeCrop_ = crop;
    shapeSolid_ = solid;
    shapeSolidOnly_ = solidOnly;
    shapeClear_ = clear;
    Sprite::Shape whole;
    if (tight) {
        whole = sprite->shape();
    } else {
        const auto corners = sprite->vertices();
        const auto uvs = sprite->uvs();
        const auto quad = Sprite::triangles();
        whole = {
            {corners.begin(), corners.end()}, {uvs.begin(), uvs.end()}, {quad.begin(), quad.end()}};
    }
    const Rect area = localRect();
    const auto inPlace = [&](const Rect& share) {
        return Rect{area.x + share.x * area.width, area.y + share.y * area.height,
                    share.width * area.width, share.height * area.height};
    };
    const auto allInPlace = [&](const std::vector<Rect>& shares) {
        std::vector<Rect> areas;
        for (const Rect& share : shares) {
            areas.push_back(inPlace(share));
        }
        return areas;
    };
    Cutter cutter(inPlace(crop), allInPlace(solid), solidOnly, allInPlace(clear));
    shape_ = cutter.cut(whole);
    if (cutter.overflowed()) {
        // Drawn whole and blended, the picture shows the same, only at a greater cost.
        log::error(
            "{}: its solid and clear shares cut the picture into too many pieces, so it is "
            "drawn whole",
            object().path());
        shape_ = solidOnly ? Sprite::Shape() : std::move(whole);
    }
    return shape_;
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& type) {
    type.base<Renderer>()
        .property("sprite", &SpriteRenderer::currentSprite, &SpriteRenderer::setSprite)
        .field("color", &SpriteRenderer::color)
        .field("tight", &SpriteRenderer::tight)
        .field("crop", &SpriteRenderer::crop)
        .field("solid", &SpriteRenderer::solid)
        .field("solidOnly", &SpriteRenderer::solidOnly)
        .field("clear", &SpriteRenderer::clear)
        .method("setAlpha", &SpriteRenderer::setAlpha);
}
ENGINE_REGISTER(SpriteRenderer);

}  // namespace engine
