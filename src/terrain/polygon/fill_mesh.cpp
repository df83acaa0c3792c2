/*
 * Builds the mesh that fills the inside of an outline, given as corners or as line properties.
 * Both overloads put their points in index order and share fillPolygon, which triangulates them
 * and lays a turned, repeating pattern over them.
 */
#include "terrain/polygon/fill_mesh.hpp"

#include "animation/sprites/frame.hpp"
#include "engine/math/ear_clipper.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/texture.hpp"

namespace quillon::TM2LayerHelper {
namespace {

Ref<engine::Mesh> fillPolygon(const std::vector<Vec2>& points, const FillPattern& pattern) {
    const Vec2 repeatSize = pattern.texture->size() * unitsPerTexel * pattern.scale;
    const Vec2 turn = pattern.turn;
    DynamicMesh fill;
    fill.triangles = engine::triangulate(points);
    for (const Vec2& point : points) {
        fill.vertices.push_back(engine::toVec3(point));
        // Texture coordinates come from the point's own position, turned and then divided by the
        // size of one repeat: unturned, (3, 1) with a repeat of 2 gives (1.5, 0.5).
        fill.uvs.push_back(
            Vec2(point.x * turn.x - point.y * turn.y, point.x * turn.y + point.y * turn.x) /
            repeatSize);
    }
    fill.normals.assign(points.size(), {0.0f, 0.0f, 1.0f});
    fill.colors.assign(points.size(), pattern.color);
    return fill.generateMesh();
}

}  // namespace

Ref<engine::Mesh> generateMiddleMesh(std::span<const Corner> corners, const FillPattern& pattern) {
    std::vector<Vec2> points(corners.size());
    for (const Corner& corner : corners) {
        // Indices must run from 0 without gaps or repeats; at() throws on one that is too large.
        points.at(corner.index) = corner.originalPos;
    }
    return fillPolygon(points, pattern);
}

Ref<engine::Mesh> generateMiddleMesh(std::span<const TM2LineProperty> lines,
                                     const FillPattern& pattern) {
    std::vector<Vec2> points(lines.size());
    for (const TM2LineProperty& line : lines) {
        points.at(line.index) = line.pos();
    }
    return fillPolygon(points, pattern);
}

}  // namespace quillon::TM2LayerHelper
