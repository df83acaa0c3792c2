/*
 * Turns an outline into Box2D fixtures, and tells how far apart such shapes come to rest. A disc
 * becomes a circle. A loop that fits one convex polygon becomes that; any other becomes a chain on
 * a body that is not dynamic, and on a dynamic one is triangulated and merged greedily into convex
 * pieces.
 */
#include "engine/physics/detail/fixtures.hpp"

#include <algorithm>

#include "engine/math/ear_clipper.hpp"

namespace engine::physics::detail {
namespace {

constexpr float thinnestPiece = 1e-5f;

// Tests every corner against every edge, not just the next one, so a loop that crosses itself
// fails even if it turns left throughout. Clockwise loops fail as well. The loop needs at least
// one point.
bool fitsOnePiece(const Loop& loop) {
    if (loop.size() > b2_maxPolygonVertices) {
        return false;
    }
    Vec2 from = loop.back();
    for (Vec2 to : loop) {
        const auto outside = [&](Vec2 point) { return cross(to - from, point - from) < -1e-6f; };
        if (from == to || std::ranges::any_of(loop, outside)) {
            return false;
        }
        from = to;
    }
    return signedArea(loop) > thinnestPiece;
}

/// Grows `piece` by a triangle that shares an edge with it, if it stays convex.
bool absorb(Loop& piece, const Loop& triangle) {
    for (std::size_t i = 0; i < piece.size(); ++i) {
        for (std::size_t j = 0; j < 3; ++j) {
            if (piece[i] != triangle[(j + 1) % 3] || piece[(i + 1) % piece.size()] != triangle[j]) {
                continue;
            }
            Loop grown = piece;
            // Both run counter-clockwise, so the shared edge runs opposite ways in them, and the
            // third corner goes in between its ends: (0, 0), (1, 0), (1, 1) with (0, 0), (1, 1),
            // (0, 1) becomes the unit square.
            grown.insert(grown.begin() + static_cast<std::ptrdiff_t>(i) + 1, triangle[(j + 2) % 3]);
            if (!fitsOnePiece(grown)) {
                return false;
            }
            piece = std::move(grown);
            return true;
        }
    }
    return false;
}

std::vector<Loop> convexPieces(const Loop& loop) {
    if (fitsOnePiece(loop)) {
        return {loop};
    }
    std::vector<Loop> pieces;
    const auto corners = triangulate(loop);
    for (std::size_t i = 0; i + 2 < corners.size(); i += 3) {
        Loop triangle{loop[corners[i]], loop[corners[i + 1]], loop[corners[i + 2]]};
        if (signedArea(triangle) < 0.0f) {
            std::ranges::reverse(triangle);
        }
        const auto takes = [&](Loop& piece) { return absorb(piece, triangle); };
        // The first piece that can take the triangle ends the search; slivers are left out
        // altogether.
        if (fitsOnePiece(triangle) && std::ranges::none_of(pieces, takes)) {
            pieces.push_back(std::move(triangle));
        }
    }
    return pieces;
}

// Filled in by hand: the library's own hull builder asserts on slivers.
b2PolygonShape polygonOf(const Loop& piece) {
    b2PolygonShape polygon;
    polygon.m_count = static_cast<int>(piece.size());
    Vec2 sum{0.0f};
    for (std::size_t i = 0; i < piece.size(); ++i) {
        const Vec2 along = glm::normalize(piece[(i + 1) % piece.size()] - piece[i]);
        polygon.m_vertices[i] = toSolver(piece[i]);
        polygon.m_normals[i] = {along.y, -along.x};
        sum += piece[i];
    }
    // The mean of the corners, which lies inside a convex piece. The mass of the body does not
    // rest on it, as refreshMass sets that.
    polygon.m_centroid = toSolver(sum / static_cast<float>(piece.size()));
    return polygon;
}

}  // namespace

static_assert(restingGive == b2_linearSlop);

float restingGap(const Outline& first, const Outline& second) {
    const auto rounding = [](const Outline& outline) {
        return outline.isDisc() ? 0.0f : b2_polygonRadius;
    };
    // Box2D's polygon radius is two slops, so two polygons rest three slops apart, a disc and a
    // polygon one, and two discs sink in by one.
    return rounding(first) + rounding(second) - b2_linearSlop;
}

bool solvedAsRim(const Loop& loop, b2BodyType bodyType) {
    return bodyType != b2_dynamicBody && !fitsOnePiece(loop);
}

std::vector<b2Fixture*> addFixtures(b2Body& body, const Outline& outline, b2FixtureDef settings) {
    std::vector<b2Fixture*> fixtures;
    const auto add = [&](const b2Shape& shape) {
        // CreateFixture clones the shape, so a local one will do.
        settings.shape = &shape;
        fixtures.push_back(body.CreateFixture(&settings));
    };
    if (outline.isDisc()) {
        b2CircleShape circle;
        circle.m_p = toSolver(outline.center);
        circle.m_radius = outline.radius;
        add(circle);
    }
    for (const Loop& loop : outline.loops) {
        if (solvedAsRim(loop, body.GetType())) {
            std::vector<b2Vec2> points(loop.size());
            std::ranges::transform(loop, points.begin(), [](Vec2 p) { return toSolver(p); });
            b2ChainShape rim;
            rim.CreateLoop(points.data(), static_cast<int>(points.size()));
            add(rim);
        } else {
            for (const Loop& piece : convexPieces(loop)) {
                add(polygonOf(piece));
            }
        }
    }
    return fixtures;
}

}  // namespace engine::physics::detail
