#include "engine/render/cover_grid.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <tuple>

#include "engine/math/scalar.hpp"

namespace engine {
namespace {

/// Covered pixel centres must lie this far inside an outer edge, for the rasteriser's rounding.
constexpr float edgeMargin = 1.0f / 32.0f;
/// How far outside a triangle, in pixels, a point may seem to be for rounding and still be inside.
constexpr float insideTolerance = 1.0f / 1024.0f;
/// The width of the rectangles in which something partly hidden is drawn, in cells.
constexpr int stripCells = 4;
/// What `CoverGrid::cover` notes of a cell.
constexpr std::uint8_t inside = 1;   ///< A point of it lies inside a triangle.
constexpr std::uint8_t crossed = 2;  ///< An outer edge comes near its pixel centres.

constexpr int cellSide = CoverGrid::cellSide;

// Within the rectangle of a cell's pixel centres, widened by the margin, along an edge of the
// screen `extent` pixels long.
float boxLow(int cell) {
    return static_cast<float>(cell * cellSide) + 0.5f - edgeMargin;
}

float boxHigh(int cell, int extent) {
    return static_cast<float>(std::min((cell + 1) * cellSide, extent)) - 0.5f + edgeMargin;
}

/// The first cell at or after a position, within those from `first` to `last`, or one past them.
int cellFrom(float position, int first, int last) {
    return static_cast<int>(clamp(std::ceil(position / cellSide), static_cast<float>(first),
                                  static_cast<float>(last) + 1.0f));
}

/// The last cell at or before a position, within those from `first` to `last`, or one before them.
int cellTo(float position, int first, int last) {
    return static_cast<int>(clamp(std::floor(position / cellSide), static_cast<float>(first) - 1.0f,
                                  static_cast<float>(last)));
}

}  // namespace

void CoverGrid::clear(Vec2i size) {
    size_ = size;
    columns_ = (size.x + cellSide - 1) / cellSide;
    rows_ = (size.y + cellSide - 1) / cellSide;
    const auto cells = static_cast<std::size_t>(columns_ * rows_);
    covered_.assign(cells, std::numeric_limits<float>::infinity());
    nearest_.assign(cells, 1.0f);
    marks_.assign(cells, 0);
}

CoverGrid::Cells CoverGrid::cellsOf(const PixelRect& pixels) const {
    return {pixels.x / cellSide, (pixels.x + pixels.width - 1) / cellSide, pixels.y / cellSide,
            (pixels.y + pixels.height - 1) / cellSide};
}

bool CoverGrid::hides(int column, int row, float nearest) const {
    return covered_[cellIndex(column, row)] < nearest - depthMargin;
}

CoverGrid::Sight CoverGrid::sight(const Cells& cells, float nearest, float farthest) const {
    Sight sight;
    for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
        for (int column = cells.firstColumn; column <= cells.lastColumn; ++column) {
            const bool out = hides(column, row, nearest);
            sight.anyHidden = sight.anyHidden || out;
            sight.allHidden = sight.allHidden && out;
            sight.inFront =
                sight.inFront && farthest < nearest_[cellIndex(column, row)] - depthMargin;
        }
    }
    return sight;
}

void CoverGrid::addShown(const PixelRect& pixels, float nearest,
                         std::vector<PixelRect>& shown) const {
    const Cells cells = cellsOf(pixels);
    const int right = pixels.x + pixels.width - 1;
    const int top = pixels.y + pixels.height - 1;
    for (int strip = cells.firstColumn; strip <= cells.lastColumn; strip += stripCells) {
        const int stripEnd = std::min(strip + stripCells - 1, cells.lastColumn);
        const auto shows = [&](int row) {
            for (int column = strip; column <= stripEnd; ++column) {
                if (!hides(column, row, nearest)) {
                    return true;
                }
            }
            return false;
        };
        for (int row = cells.firstRow; row <= cells.lastRow;) {
            if (!shows(row)) {
                ++row;
                continue;
            }
            const int runStart = row;
            while (row <= cells.lastRow && shows(row)) {
                ++row;
            }
            const int x = std::max(strip * cellSide, pixels.x);
            const int y = std::max(runStart * cellSide, pixels.y);
            const PixelRect rectangle{x, y, std::min((stripEnd + 1) * cellSide - 1, right) - x + 1,
                                      std::min(row * cellSide - 1, top) - y + 1};
            const auto joined = std::ranges::find_if(shown, [&](const PixelRect& before) {
                return before.x + before.width == rectangle.x && before.y == rectangle.y &&
                       before.height == rectangle.height;
            });
            if (joined != shown.end()) {
                joined->width += rectangle.width;
            } else {
                shown.push_back(rectangle);
            }
        }
    }
}

void CoverGrid::noteDrawn(const Cells& cells, float nearest) {
    for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
        for (int column = cells.firstColumn; column <= cells.lastColumn; ++column) {
            float& before = nearest_[cellIndex(column, row)];
            before = std::min(before, nearest);
        }
    }
}

void CoverGrid::noteDrawnAnywhere() {
    std::ranges::fill(nearest_, 0.0f);
}

/// A cell is covered when a point of it lies inside one of the triangles and no outer edge comes
/// near its pixel centres: the rest of the cell is then inside too. An edge is inner when triangles
/// lie on both of its sides, as where two halves of a quad meet; the rasteriser gives each pixel
/// along it to one of them.
void CoverGrid::cover(std::span<const Triangle> triangles, const Cells& cells, float farthest) {
    triangles_.clear();
    edges_.clear();
    for (Triangle triangle : triangles) {
        const float area = cross(triangle[1] - triangle[0], triangle[2] - triangle[0]);
        if (!(area != 0.0f)) {
            continue;  // Covers nothing, and its edges need no partner.
        }
        if (area < 0.0f) {
            std::swap(triangle[1], triangle[2]);  // Counter-clockwise, so that inside is left.
        }
        triangles_.push_back(triangle);
        for (int corner = 0; corner < 3; ++corner) {
            const Vec2 from = triangle[corner];
            const Vec2 to = triangle[(corner + 1) % 3];
            const bool forward = std::pair(from.x, from.y) < std::pair(to.x, to.y);
            edges_.push_back({forward ? from : to, forward ? to : from, forward});
        }
    }

    for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
        std::fill(
            marks_.begin() + static_cast<std::ptrdiff_t>(cellIndex(cells.firstColumn, row)),
            marks_.begin() + static_cast<std::ptrdiff_t>(cellIndex(cells.lastColumn, row)) + 1,
            std::uint8_t{0});
    }
    markOuterEdges(cells);
    markInside(cells);

    for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
        for (int column = cells.firstColumn; column <= cells.lastColumn; ++column) {
            if (marks_[cellIndex(column, row)] == inside) {
                float& covered = covered_[cellIndex(column, row)];
                covered = std::min(covered, farthest);
            }
        }
    }
}

/// Marks the cells whose widened rectangles an outer edge meets, a row of them at a time.
void CoverGrid::markOuterEdges(const Cells& cells) {
    std::ranges::sort(edges_, [](const Edge& a, const Edge& b) {
        return std::tuple(a.low.x, a.low.y, a.high.x, a.high.y) <
               std::tuple(b.low.x, b.low.y, b.high.x, b.high.y);
    });
    for (std::size_t first = 0; first < edges_.size();) {
        std::size_t next = first;
        bool forward = false;
        bool backward = false;
        for (; next < edges_.size() && edges_[next].low == edges_[first].low &&
               edges_[next].high == edges_[first].high;
             ++next) {
            (edges_[next].forward ? forward : backward) = true;
        }
        const Vec2 low = edges_[first].low;
        const Vec2 high = edges_[first].high;
        first = next;
        if (forward && backward) {
            continue;
        }
        const float bottom = std::min(low.y, high.y);
        const float top = std::max(low.y, high.y);
        const int lastRow = cellTo(top - 0.5f + edgeMargin, cells.firstRow, cells.lastRow);
        for (int row = cellFrom(bottom - 15.5f - edgeMargin, cells.firstRow, cells.lastRow);
             row <= lastRow; ++row) {
            const float from = std::max(bottom, boxLow(row));
            const float to = std::min(top, boxHigh(row, size_.y));
            if (from > to) {
                continue;
            }
            float left = std::min(low.x, high.x);
            float right = std::max(low.x, high.x);
            if (low.y != high.y) {
                const float a = low.x + (from - low.y) * (high.x - low.x) / (high.y - low.y);
                const float b = low.x + (to - low.y) * (high.x - low.x) / (high.y - low.y);
                left = std::max(left, std::min(a, b));
                right = std::min(right, std::max(a, b));
            }
            const int lastColumn =
                cellTo(right - 0.5f + edgeMargin, cells.firstColumn, cells.lastColumn);
            for (int column =
                     cellFrom(left - 15.5f - edgeMargin, cells.firstColumn, cells.lastColumn);
                 column <= lastColumn; ++column) {
                marks_[cellIndex(column, row)] |= crossed;
            }
        }
    }
}

/// Marks the cells, of those that no outer edge comes near, whose middle lies inside a triangle.
void CoverGrid::markInside(const Cells& cells) {
    for (const Triangle& triangle : triangles_) {
        const Vec2 low = glm::min(glm::min(triangle[0], triangle[1]), triangle[2]);
        const Vec2 high = glm::max(glm::max(triangle[0], triangle[1]), triangle[2]);
        Vec3 normals[3];
        for (int corner = 0; corner < 3; ++corner) {
            const Vec2 along = triangle[(corner + 1) % 3] - triangle[corner];
            // A point on an edge may come out a rounding error outside each of its two sides.
            normals[corner] = Vec3(-along.y, along.x, insideTolerance * glm::length(along));
        }
        const int lastRow = cellTo(high.y, cells.firstRow, cells.lastRow);
        for (int row = cellFrom(low.y - cellSide, cells.firstRow, cells.lastRow); row <= lastRow;
             ++row) {
            const float y = (boxLow(row) + boxHigh(row, size_.y)) / 2.0f;
            // Only the cells whose points at this height can be near the triangle are tried.
            float left = high.x;
            float right = low.x;
            for (int corner = 0; corner < 3; ++corner) {
                const Vec2 p = triangle[corner];
                const Vec2 q = triangle[(corner + 1) % 3];
                if (std::min(p.y, q.y) <= y && y <= std::max(p.y, q.y)) {
                    const float x = p.y == q.y ? p.x : p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
                    left = std::min({left, x, p.y == q.y ? q.x : x});
                    right = std::max({right, x, p.y == q.y ? q.x : x});
                }
            }
            const int lastColumn = cellTo(right + cellSide, cells.firstColumn, cells.lastColumn);
            for (int column = cellFrom(left - cellSide, cells.firstColumn, cells.lastColumn);
                 column <= lastColumn; ++column) {
                std::uint8_t& marks = marks_[cellIndex(column, row)];
                if (marks != 0) {
                    continue;  // Known to be inside, or not to be covered however it lies.
                }
                const Vec2 point((boxLow(column) + boxHigh(column, size_.x)) / 2.0f, y);
                bool in = true;
                for (int corner = 0; corner < 3 && in; ++corner) {
                    const Vec2 offset = point - triangle[corner];
                    in = normals[corner].x * offset.x + normals[corner].y * offset.y >=
                         -normals[corner].z;
                }
                marks = in ? inside : 0;
            }
        }
    }
}

}  // namespace engine
