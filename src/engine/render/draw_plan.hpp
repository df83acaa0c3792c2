#pragma once

#include <span>

#include "engine/render/picture.hpp"

namespace engine {

/// The draw calls that paint a picture: which triangles of each batch, within which rectangle of
/// the screen, and whether they need the depth test. Needs no GL context.
///
/// The plain plan draws each batch whole, as it comes. The sparing one leaves out what the depth
/// test would throw away and the test itself where it cannot fail, and paints the same pixels: it
/// projects what writes depth on the processor, notes the cells of the screen that it covers
/// entirely and how near it is, draws what lies behind it only in the rectangles outside those
/// cells, and drops the test for what lies in front of everything drawn before it.
class DrawPlan {
public:
    enum class Kind { Plain, Sparing };

    /// In pixels from the lower left corner of the target.
    struct Scissor {
        int x = 0;
        int y = 0;
        int width = 0;
        int height = 0;
        bool operator==(const Scissor&) const = default;
    };

    struct Step {
        std::size_t batch = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        bool depthTest = true;
        std::optional<Scissor> scissor;  ///< None for the pass's own.
    };

    /// The side of a cell, in pixels.
    static constexpr int cellSide = 16;

    void make(const Picture& picture, Vec2i size, Kind kind);

    std::span<const Step> steps() const { return steps_; }
    /// Where the steps of each pass of the picture end.
    std::span<const std::size_t> passEnds() const { return passEnds_; }

private:
    /// A run of triangles of one batch, as they fall on the screen.
    struct Piece {
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        bool known = false;        ///< All in front of the eye, and none of it NaN.
        bool withinDepth = false;  ///< Neither nearer than the near plane nor beyond the far one.
        float nearest = 1.0f;
        float farthest = 0.0f;
        Vec2 low;  ///< Its bounds, in pixels.
        Vec2 high;

        /// Takes in the other, as one piece that holds both.
        void widen(const Piece& other) {
            known = known && other.known;
            withinDepth = withinDepth && other.withinDepth;
            nearest = std::min(nearest, other.nearest);
            farthest = std::max(farthest, other.farthest);
            low = glm::min(low, other.low);
            high = glm::max(high, other.high);
        }
    };
    struct Corner {
        Vec2 pixel;
        float depth = 0.0f;
        bool known = false;
        bool withinDepth = false;
    };

    void planPlainly(std::size_t batch, const DrawList::Batch& from);
    void planPass(const DrawList& list, const Picture::Pass& pass, std::size_t firstBatch);
    void planBatch(const DrawList& list, std::size_t batch);
    void planPiece(std::size_t batch, const Piece& piece, bool writesDepth, bool occludes,
                   const DrawList& list);
    void addStep(std::size_t batch, std::size_t first, std::size_t count, bool depthTest,
                 std::optional<Scissor> scissor = std::nullopt);
    void markCovered(const DrawList& list, const Piece& piece);
    Corner project(const backend::Vertex& vertex) const;
    void addTriangle(Piece& piece, const DrawList& list, std::size_t index) const;

    std::vector<Step> steps_;
    std::vector<std::size_t> passEnds_;

    // Of the pass in hand.
    Mat4 viewProjection_;
    Vec2i size_;
    int columns_ = 0;
    int rows_ = 0;
    /// For each cell that something covers entirely, the farthest depth of the nearest such thing.
    std::vector<float> covered_;
    /// For each cell, the nearest depth that anything drawn so far may have left in it.
    std::vector<float> nearest_;
    std::vector<Piece> pieces_;
    std::vector<std::vector<Vec2>> spans_;
    std::vector<int> coveredRows_;
    std::vector<Scissor> scissors_;
};

}  // namespace engine
