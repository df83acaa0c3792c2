/*
 * Turns a rectangle of a texture into geometry to draw: corner positions in units about a pivot,
 * matching texture coordinates and triangle indices. `textureRect` settles which texels are meant,
 * and `uvRect` and `localRect` both start from it, so positions and texture coordinates stay in
 * step. Without parts, `shape` gives a plain quad; with them, it runs `addPart` over each one,
 * gathers the points in texels in one shared list, and converts that list at the end.
 */
#include "engine/render/sprite.hpp"

#include <algorithm>
#include <span>

namespace engine {
namespace {

std::array<Vec2, 4> cornersOf(const Rect& rect) {
    return {rect.min(), Vec2(rect.xMax(), rect.y), rect.max(), Vec2(rect.x, rect.yMax())};
}

/// A side of a part, from one corner to the next, with the corners of the other parts that lie
/// on it, in order.
std::vector<Vec2> sideOf(Vec2 from, Vec2 to, std::span<const std::array<Vec2, 4>> parts) {
    const Vec2 along = to - from;
    std::vector<std::pair<float, Vec2>> between;
    for (const std::array<Vec2, 4>& other : parts) {
        for (const Vec2& corner : other) {
            const Vec2 offset = corner - from;
            // Exact for the sides that parts share, which are straight across the texture.
            const float reach = glm::dot(offset, along) / glm::dot(along, along);
            // The cross product is zero for a corner on the line through the side, and the open
            // range leaves out the two ends, which are added separately. From (0, 0) to (0, 10), a
            // corner at (0, 4) has a reach of 40 / 100 = 0.4, so the side becomes (0, 0), (0, 4),
            // (0, 10). On a side of no length the reach is NaN, which fails both comparisons.
            if (offset.x * along.y == offset.y * along.x && reach > 0.0f && reach < 1.0f) {
                between.emplace_back(reach, corner);
            }
        }
    }
    std::ranges::sort(between, {}, &std::pair<float, Vec2>::first);
    std::vector<Vec2> side{from};
    for (const auto& [reach, corner] : between) {
        // Several parts can have the same corner. Sorting by reach has put equal ones next to each
        // other, so a look at the last point is enough.
        if (corner != side.back()) {
            side.push_back(corner);
        }
    }
    // A side of no length stays a single point, and `addPart` then makes no triangle from it.
    if (to != side.back()) {
        side.push_back(to);
    }
    return side;
}

/// The index of `point`, which is added unless a part beside this one has it already.
std::uint16_t indexOf(std::vector<Vec2>& points, Vec2 point) {
    // Exact comparison is enough, because points are copied from the parts' corners and never
    // computed.
    const auto found = std::ranges::find(points, point);
    if (found == points.end()) {
        points.push_back(point);
        return static_cast<std::uint16_t>(points.size() - 1);
    }
    return static_cast<std::uint16_t>(found - points.begin());
}

/// Triangles between the part's two sides that it shares, from its side a-b to its side d-c. Each
/// piece of those sides is an edge of one triangle, as it is in the neighbour's.
void addPart(std::vector<Vec2>& points, std::vector<std::uint16_t>& triangles,
             const std::array<Vec2, 4>& part, std::span<const std::array<Vec2, 4>> parts) {
    const auto [a, b, c, d] = part;
    std::vector<std::uint16_t> first;
    std::vector<std::uint16_t> second;
    std::vector<float> firstAlong;
    std::vector<float> secondAlong;
    const auto index = [&](Vec2 from, Vec2 to, std::vector<std::uint16_t>& side,
                           std::vector<float>& along) {
        for (const Vec2& point : sideOf(from, to, parts)) {
            side.push_back(indexOf(points, point));
            along.push_back(glm::length(point - from) / glm::length(to - from));
        }
    };
    index(a, d, first, firstAlong);
    index(b, c, second, secondAlong);
    std::size_t onFirst = 0;
    std::size_t onSecond = 0;
    // Each step moves on along the side whose next point comes sooner, so every piece of either
    // side gives one triangle, counter-clockwise like the part. With shares 0, 1 on the first side
    // and 0, 0.4, 1 on the second, m being the point at 0.4, the triangles are a-b-m, a-m-d and
    // d-m-c.
    while (onFirst + 1 < first.size() || onSecond + 1 < second.size()) {
        const bool stepFirst =
            onSecond + 1 == second.size() ||
            (onFirst + 1 < first.size() && firstAlong[onFirst + 1] <= secondAlong[onSecond + 1]);
        if (stepFirst) {
            triangles.insert(triangles.end(),
                             {first[onFirst], second[onSecond], first[onFirst + 1]});
            ++onFirst;
        } else {
            triangles.insert(triangles.end(),
                             {first[onFirst], second[onSecond], second[onSecond + 1]});
            ++onSecond;
        }
    }
}

}  // namespace

Ref<Sprite> Sprite::create(Ref<Texture> texture, Rect rect, Vec2 pivot, float texelsPerUnit) {
    const Ref<Sprite> sprite = createAsset<Sprite>();
    sprite->texture = texture;
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->texelsPerUnit = texelsPerUnit;
    return sprite;
}

Rect Sprite::textureRect() const {
    // Only the width decides whether the rectangle counts as empty. Without a texture it is
    // returned as it stands.
    return rect.width == 0.0f && texture ? Rect::fromCorners({}, texture->size()) : rect;
}

Rect Sprite::uvRect() const {
    if (!texture) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const Rect texels = textureRect();
    const Vec2 whole = texture->size();
    return {texels.x / whole.x, texels.y / whole.y, texels.width / whole.x,
            texels.height / whole.y};
}

Rect Sprite::localRect() const {
    const Rect texels = textureRect();
    const float width = texels.width / texelsPerUnit;
    const float height = texels.height / texelsPerUnit;
    // The pivot lands on the origin: 200 texels at 100 to the unit are 2 wide, and a pivot of 0.5
    // puts the left edge at -1.
    return {-pivot.x * width, -pivot.y * height, width, height};
}

Bounds Sprite::bounds() const {
    const Rect area = localRect();
    return {toVec3(area.center()), toVec3(area.size())};
}

std::array<Vec2, 4> Sprite::vertices() const {
    return cornersOf(localRect());
}

std::array<Vec2, 4> Sprite::uvs() const {
    return cornersOf(uvRect());
}

Sprite::Shape Sprite::shape() const {
    if (parts.empty()) {
        const auto corners = vertices();
        const auto cornerUvs = uvs();
        const auto quad = triangles();
        return {{corners.begin(), corners.end()},
                {cornerUvs.begin(), cornerUvs.end()},
                {quad.begin(), quad.end()}};
    }
    Shape shape;
    std::vector<Vec2> texels;
    for (const std::array<Vec2, 4>& part : parts) {
        addPart(texels, shape.triangles, part, parts);
    }
    const Rect area = localRect();
    const Rect uv = uvRect();
    const Vec2 size = textureRect().size();
    for (const Vec2& texel : texels) {
        // The same fraction places the point in both spaces. In a 200 by 100 rectangle, texel (50,
        // 50) is at (0.25, 0.5) of the local rectangle and of the texture coordinates alike.
        const Vec2 along = texel / size;
        shape.vertices.push_back(area.min() + along * area.size());
        shape.uvs.push_back(uv.min() + along * uv.size());
    }
    return shape;
}

void Sprite::describe(TypeBuilder<Sprite>& type) {
    type.field("texture", &Sprite::texture)
        .field("rect", &Sprite::rect)
        .field("pivot", &Sprite::pivot)
        .field("texelsPerUnit", &Sprite::texelsPerUnit)
        .field("border", &Sprite::border);
}
ENGINE_REGISTER(Sprite);

}  // namespace engine
