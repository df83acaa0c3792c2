/*
 * Turns a row of points into a flat, textured band of triangles for the draw list.
 * `RibbonRenderer::draw` gets the points from the derived class through `path`, drops repeats and
 * sets two vertices at each point, one on either side. `LineRenderer` answers with its stored
 * points, `TrailRenderer` with marks that it records after each frame and cuts off at an age
 * limit. The band is built afresh for each draw, so the marks are the only state that carries
 * over.
 */
#include "engine/render/line_renderer.hpp"

#include <algorithm>
#include <limits>

#include "engine/render/draw_list.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/point_bounds.hpp"

namespace engine {
namespace {

/// How far along the path each point lies, from 0 to 1.
std::vector<float> sharesAlong(const std::vector<Vec3>& points) {
    std::vector<float> shares{0.0f};
    for (std::size_t i = 1; i < points.size(); ++i) {
        shares.push_back(shares.back() + glm::distance(points[i - 1], points[i]));
    }
    // The last running sum is the whole length: points at 0, 3 and 4 on a line get 0, 0.75 and 1.
    // It must be above 0, which `draw` sees to by dropping repeats and asking for two points.
    const float length = shares.back();
    for (float& share : shares) {
        share /= length;
    }
    return shares;
}

// Gives the direction at right angles to the path in the xy plane; a path along +x gives (0, 1,
// 0). An inner point takes the middle of the directions before and after it. At either end the
// index is held at the point itself, so one difference is zero and only the other has a direction.
Vec3 acrossAt(const std::vector<Vec3>& points, std::size_t index) {
    const Vec2 before = points[index] - points[index == 0 ? 0 : index - 1];
    const Vec2 after = points[std::min(index + 1, points.size() - 1)] - points[index];
    const Vec2 along = normalized(normalized(before) + normalized(after));
    return {-along.y, along.x, 0.0f};
}

}  // namespace

Bounds RibbonRenderer::bounds() const {
    const std::vector<Vec3> points = path();
    Bounds box = points.empty() ? Bounds{transform().position(), {}} : boundsOfPoints(points);
    box.size += toVec3(Vec2(std::max(startWidth, endWidth)));
    return box;
}

void RibbonRenderer::draw(DrawList& list) const {
    std::vector<Vec3> points = path();
    const auto same = [](Vec3 a, Vec3 b) { return approximately(a, b); };
    // Only neighbours are compared, so a path may return to an earlier point. Equal neighbours
    // would have no direction between them.
    points.erase(std::unique(points.begin(), points.end(), same), points.end());
    if (points.size() < 2) {
        return;
    }
    const std::vector<float> shares = sharesAlong(points);
    const Rect uv = sprite ? sprite->uvRect() : Rect{0.0f, 0.0f, 1.0f, 1.0f};
    Mesh band;
    for (std::size_t i = 0; i < points.size(); ++i) {
        // `first` is taken before this point's two vertices go in, so the triangles join them to
        // the pair before. At the second point it is 2, which gives 0, 1, 2 and 1, 3, 2.
        if (const int first = band.vertexCount(); i > 0) {
            band.triangles.insert(band.triangles.end(),
                                  {first - 2, first - 1, first, first - 1, first + 1, first});
        }
        const Vec3 halfWidth = acrossAt(points, i) * lerp(startWidth, endWidth, shares[i]) / 2.0f;
        const float u = uv.x + uv.width * shares[i];
        band.editVertices().push_back(points[i] - halfWidth);
        band.editVertices().push_back(points[i] + halfWidth);
        band.uvs.insert(band.uvs.end(), {{u, uv.y}, {u, uv.yMax()}});
        // Only the entries that `resize` adds take the colour, which are those of this point's
        // pair.
        band.colors.resize(band.uvs.size(), lerp(startColor, endColor, shares[i]));
    }
    const Ref<Material> material =
        sharedMaterial() ? sharedMaterial() : Material::sharedFor(shaders::plain);
    list.addMesh(band, Mat4(), {&material, 1}, &values, sprite ? sprite->texture.get() : nullptr);
}

void RibbonRenderer::describe(TypeBuilder<RibbonRenderer>& type) {
    type.base<Renderer>()
        .field("startWidth", &RibbonRenderer::startWidth)
        .field("endWidth", &RibbonRenderer::endWidth)
        .field("startColor", &RibbonRenderer::startColor)
        .field("endColor", &RibbonRenderer::endColor)
        .field("sprite", &RibbonRenderer::sprite);
}

std::vector<Vec3> LineRenderer::path() const {
    std::vector<Vec3> placed = points;
    if (!worldSpace) {
        for (Vec3& point : placed) {
            point = transform().transformPoint(point);
        }
    }
    return placed;
}

void LineRenderer::describe(TypeBuilder<LineRenderer>& type) {
    type.base<RibbonRenderer>()
        .field("points", &LineRenderer::points)
        .field("worldSpace", &LineRenderer::worldSpace);
}
ENGINE_REGISTER(LineRenderer);

void TrailRenderer::whenEnabled() {
    Renderer::whenEnabled();
    // Marks from before would otherwise draw the band back to where the object stood when it was
    // last enabled.
    clear();
}

void TrailRenderer::afterFrame() {
    const float now = time::now();
    const Vec3 position = transform().position();
    // Between marks the band does not lag behind, since `path` starts at the object itself.
    if (marks_.empty() || glm::distance(marks_.front().position, position) >= minPointDistance) {
        marks_.push_front({position, now});
    }
    // One mark that is too old stays, for the tail to slide away from.
    while (marks_.size() > 1 && marks_[marks_.size() - 2].time < now - time) {
        marks_.pop_back();
    }
}

int TrailRenderer::afterFrameOrder() const {
    return std::numeric_limits<int>::max();
}

std::vector<Vec3> TrailRenderer::path() const {
    const float oldest = time::now() - time;
    std::vector<Vec3> points{transform().position()};
    float newer = time::now();
    for (const Mark& mark : marks_) {
        if (mark.time < oldest) {
            // An object that has stood still until its newest mark is too old leaves a single
            // point here, and `draw` then adds nothing.
            if (points.size() > 1) {
                // The tail ends where the object was at the age limit. With the limit at 9.5 s and
                // marks at 9.8 and 9.4, it lies 0.75 of the way from the newer to the older, so it
                // slides instead of jumping from mark to mark.
                points.push_back(
                    lerp(points.back(), mark.position, inverseLerp(newer, mark.time, oldest)));
            }
            break;
        }
        points.push_back(mark.position);
        newer = mark.time;
    }
    return points;
}

void TrailRenderer::describe(TypeBuilder<TrailRenderer>& type) {
    type.base<RibbonRenderer>()
        .field("time", &TrailRenderer::time)
        .field("minPointDistance", &TrailRenderer::minPointDistance)
        .method("clear", &TrailRenderer::clear);
}
ENGINE_REGISTER(TrailRenderer);

}  // namespace engine
