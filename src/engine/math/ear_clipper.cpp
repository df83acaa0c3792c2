/*
 * Triangulates a polygon by cutting off ears: corners that bend outward and whose triangle holds
 * no other point of the outline. The ring of remaining corners is two arrays of indices, so
 * cutting a corner only relinks its neighbours and the triangles index the caller's outline. The
 * sign of signedArea becomes a factor in each turn, which lets the same tests serve both windings.
 */
#include "engine/math/ear_clipper.hpp"

#include <algorithm>
#include <numeric>

namespace engine {

namespace {

/// The corners that are still to be cut off, as a ring.
class EarClipper {
public:
    // Keeps a view of the outline, which must outlive the clipper. run() uses up the ring, so it
    // works once.
    EarClipper(std::span<const Vec2> outline, double winding)
        : points_(outline), winding_(winding), next_(outline.size()), previous_(outline.size()) {
        const int count = static_cast<int>(outline.size());
        for (int i = 0; i < count; ++i) {
            next_[i] = (i + 1) % count;
            previous_[i] = (i + count - 1) % count;
        }
    }

    std::vector<int> run() {
        std::vector<int> triangles;
        int corner = 0;
        // Each round removes one corner, so n corners give at most n - 2 triangles. A square gives
        // (3, 0, 1) and then, going on from corner 2, (1, 2, 3).
        for (std::size_t left = points_.size(); left >= 3; --left) {
            corner = choose(corner, left);
            if (corner < 0) {
                break;
            }
            const int before = previous_[corner];
            const int after = next_[corner];
            // Repeated points and flat corners leave the ring without adding an empty triangle.
            if (turnAt(corner) > 0.0) {
                triangles.insert(triangles.end(), {before, corner, after});
            }
            next_[before] = after;
            previous_[after] = before;
            // Skipping one keeps the triangles from all fanning out of a single point.
            corner = next_[after];
        }
        return triangles;
    }

private:
    /// Positive toward the inside. In doubles, so that it is exact for points of like size.
    double turn(Vec2 a, Vec2 b, Vec2 c) const {
        return winding_ * ((double{b.x} - a.x) * (double{c.y} - a.y) -
                           (double{b.y} - a.y) * (double{c.x} - a.x));
    }

    double turnAt(int corner) const {
        return turn(points_[previous_[corner]], points_[corner], points_[next_[corner]]);
    }

    bool isEar(int corner) const {
        const Vec2 a = points_[previous_[corner]];
        const Vec2 b = points_[corner];
        const Vec2 c = points_[next_[corner]];
        // A repeated point has no area, so it can be dropped whatever lies around it.
        if (a == b || b == c) {
            return true;
        }
        if (turn(a, b, c) <= 0.0) {
            return false;
        }
        // Walks the ring from beyond c to just before a. A point on an edge blocks the ear, but
        // one that coincides with a, b or c does not, or an outline that touches itself could run
        // out of ears.
        for (int other = next_[next_[corner]]; other != previous_[corner]; other = next_[other]) {
            const Vec2 p = points_[other];
            if (turn(c, a, p) >= 0.0 && turn(a, b, p) >= 0.0 && turn(b, c, p) >= 0.0 && p != a &&
                p != b && p != c) {
                return false;
            }
        }
        return true;
    }

    /// An ear, or else a corner without area, or else -1.
    int choose(int corner, std::size_t left) const {
        // Tries each remaining corner once. A flat one is taken only if no ear is found, and it
        // must go then because it may be what blocks the others.
        int flat = -1;
        for (std::size_t tried = 0; tried < left; ++tried, corner = next_[corner]) {
            if (isEar(corner)) {
                return corner;
            }
            if (turnAt(corner) == 0.0) {
                flat = corner;
            }
        }
        return flat;
    }

    std::span<const Vec2> points_;
    double winding_;
    std::vector<int> next_;
    std::vector<int> previous_;
};

}  // namespace

float signedArea(std::span<const Vec2> outline) {
    double twice = 0.0;
    for (std::size_t i = 0; i < outline.size(); ++i) {
        const Vec2 a = outline[i];
        const Vec2 b = outline[(i + 1) % outline.size()];
        // Sums cross products, each twice the area of a triangle with the origin. The unit square,
        // counter-clockwise from (0, 0), adds 0 + 1 + 1 + 0 = 2, so its area is 1.
        twice += double{a.x} * b.y - double{a.y} * b.x;
    }
    return static_cast<float>(twice / 2.0);
}

std::vector<int> triangulate(std::span<const Vec2> outline) {
    const float area = signedArea(outline);
    // Fewer than three points also have an area of zero. Infinite or NaN coordinates give no
    // usable sign for the winding.
    if (area == 0.0f || !std::isfinite(area)) {
        return {};
    }
    return EarClipper(outline, area > 0.0f ? 1.0 : -1.0).run();
}

}  // namespace engine
