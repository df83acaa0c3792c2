#include "engine/render/sprite_renderer.hpp"

#include "engine/render/draw_list.hpp"
#include "engine/render/point_bounds.hpp"

namespace engine {
namespace {

struct Corner {
    Vec2 position;
    Vec2 uv;
};

/// Of a convex polygon, what lies on the side of the line along `axis` at `at` that `keepAbove`
/// says.
void clipAt(std::vector<Corner>& polygon, int axis, float at, bool keepAbove,
            std::vector<Corner>& kept) {
    kept.clear();
    const auto inside = [&](const Corner& corner) {
        return keepAbove ? corner.position[axis] >= at : corner.position[axis] <= at;
    };
    for (std::size_t i = 0; i < polygon.size(); ++i) {
        const Corner& from = polygon[i];
        const Corner& to = polygon[(i + 1) % polygon.size()];
        if (inside(from)) {
            kept.push_back(from);
        }
        if (inside(from) != inside(to)) {
            const float share =
                (at - from.position[axis]) / (to.position[axis] - from.position[axis]);
            kept.push_back(
                {glm::mix(from.position, to.position, share), glm::mix(from.uv, to.uv, share)});
            kept.back().position[axis] = at;
        }
    }
    polygon.swap(kept);
}

/// The triangles of `shape` within `area`, in as many triangles as that takes.
Sprite::Shape cropped(const Sprite::Shape& shape, const Rect& area) {
    Sprite::Shape result;
    std::vector<Corner> polygon;
    std::vector<Corner> kept;
    for (std::size_t i = 0; i + 2 < shape.triangles.size(); i += 3) {
        polygon.clear();
        for (std::size_t corner = 0; corner < 3; ++corner) {
            const std::uint16_t at = shape.triangles[i + corner];
            polygon.push_back({shape.vertices[at], shape.uvs[at]});
        }
        clipAt(polygon, 0, area.x, true, kept);
        clipAt(polygon, 0, area.xMax(), false, kept);
        clipAt(polygon, 1, area.y, true, kept);
        clipAt(polygon, 1, area.yMax(), false, kept);
        if (polygon.size() < 3) {
            continue;
        }
        const auto first = static_cast<std::uint16_t>(result.vertices.size());
        for (const Corner& corner : polygon) {
            result.vertices.push_back(corner.position);
            result.uvs.push_back(corner.uv);
        }
        for (std::size_t corner = 1; corner + 1 < polygon.size(); ++corner) {
            result.triangles.insert(result.triangles.end(),
                                    {first, static_cast<std::uint16_t>(first + corner),
                                     static_cast<std::uint16_t>(first + corner + 1)});
        }
    }
    return result;
}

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
    if ((!tight || sprite->parts.empty()) && crop == Rect{0.0f, 0.0f, 1.0f, 1.0f}) {
        list.addQuad(paint, transform().localToWorld(), localRect(), sprite->uvRect(), color);
        return;
    }
    const Sprite::Shape& drawn = shape();
    list.addFlat(paint, transform().localToWorld(), drawn.vertices, drawn.uvs, drawn.triangles,
                 color);
}

const Sprite::Shape& SpriteRenderer::shape() const {
    if (shapeOf_ == sprite && shapeTight_ == tight && shapeCrop_ == crop) {
        return shape_;
    }
    shapeOf_ = sprite;
    shapeTight_ = tight;
    shapeCrop_ = crop;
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
    shape_ = cropped(whole, {area.x + crop.x * area.width, area.y + crop.y * area.height,
                             crop.width * area.width, crop.height * area.height});
    return shape_;
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& type) {
    type.base<Renderer>()
        .property("sprite", &SpriteRenderer::currentSprite, &SpriteRenderer::setSprite)
        .field("color", &SpriteRenderer::color)
        .field("tight", &SpriteRenderer::tight)
        .field("crop", &SpriteRenderer::crop)
        .method("setAlpha", &SpriteRenderer::setAlpha);
}
ENGINE_REGISTER(SpriteRenderer);

}  // namespace engine
