#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/geometry.hpp"

namespace engine {

/// The screen of one pass cut into square cells, with what the depth buffer may hold in each so
/// far: how near anything drawn may have left it, and how far the nearest thing that covers the
/// whole cell lies. A draw plan asks it where a triangle would be hidden everywhere, and where it
/// lies in front of all drawn before it. Depths run from 0 at the near plane to 1 at the far one.
/// Needs no GL context.
class CoverGrid {
public:
    /// The side of a cell, in pixels.
    static constexpr int cellSide = 16;
    /// Depths closer than this are taken as possibly the same; the rasteriser rounds differently.
    static constexpr float depthMargin = 1e-5f;

    /// The cells that something can reach, inclusive.
    struct Cells {
        int firstColumn = 0;
        int lastColumn = 0;
        int firstRow = 0;
        int lastRow = 0;
    };

    /// How something that lies between two depths fares in the cells that it reaches.
    struct Sight {
        bool anyHidden = false;
        bool allHidden = true;
        bool inFront = true;  ///< Of all that was drawn before in each of them.
    };

    /// Corners in pixels, from the lower left corner of the target, either way round.
    using Triangle = std::array<Vec2, 3>;

    /// For a pass of this size, whose depth buffer has just been cleared to the far plane.
    void clear(Vec2i size);

    /// Of pixels on the screen.
    Cells cellsOf(const PixelRect& pixels) const;
    Sight sight(const Cells& cells, float nearest, float farthest) const;
    /// Adds the rectangles, within `pixels`, of the cells where what lies no nearer than `nearest`
    /// is not hidden: for each strip of cells a few columns wide, one for each run of rows that
    /// shows, joined with the one just left of it where they span the same rows.
    void addShown(const PixelRect& pixels, float nearest, std::vector<PixelRect>& shown) const;

    /// Notes that what was drawn in the cells wrote depths no nearer than `nearest`.
    void noteDrawn(const Cells& cells, float nearest);
    /// Notes that what was drawn may have written any depth anywhere.
    void noteDrawnAnywhere();
    /// Notes the cells that the triangles cover entirely between them, with depths no farther than
    /// `farthest`. The triangles cover nothing outside `cells`.
    void cover(std::span<const Triangle> triangles, const Cells& cells, float farthest);

private:
    /// Of a triangle, in pixels, the two corners that it ends at, taken in one order whichever
    /// triangle it belongs to, and whether the triangle goes round it from the first to the last.
    struct Edge {
        Vec2 low;
        Vec2 high;
        bool forward = false;
    };

    std::size_t cellIndex(int column, int row) const {
        return static_cast<std::size_t>(row * columns_ + column);
    }
    bool hides(int column, int row, float nearest) const;
    void markOuterEdges(const Cells& cells);
    void markInside(const Cells& cells);

    Vec2i size_;
    int columns_ = 0;
    int rows_ = 0;
    /// For each cell that something covers entirely, the farthest depth of the nearest such thing.
    std::vector<float> covered_;
    /// For each cell, the nearest depth that anything drawn so far may have left in it.
    std::vector<float> nearest_;
    // Of what is being covered: its triangles counter-clockwise, their edges, and for each cell
    // whether a point of it is inside a triangle and whether an outer edge comes near it.
    std::vector<Triangle> triangles_;
    std::vector<Edge> edges_;
    std::vector<std::uint8_t> marks_;
};

}  // namespace engine
