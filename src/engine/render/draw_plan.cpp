#include "engine/render/draw_plan.hpp"

#include <algorithm>
#include <limits>
#include <ranges>
#include <tuple>

#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_detail.hpp"

namespace engine {
namespace {

constexpr float nothing = std::numeric_limits<float>::infinity();
/// Depths closer than this are taken as possibly the same; the rasteriser rounds differently.
constexpr float depthMargin = 1e-5f;
/// Covered pixel centres must lie this far inside an outer edge, for the rasteriser's rounding.
constexpr float edgeMargin = 1.0f / 32.0f;
/// How far outside a triangle, in pixels, a point may seem to be for rounding and still be inside.
constexpr float insideTolerance = 1.0f / 1024.0f;
/// How far, in pixels, the rasteriser may put a corner from where the processor reckons it is.
constexpr float cornerShift = 1.0f / 256.0f;
/// Corners whose distances from the eye differ by less than this share of them lie square to it.
constexpr float sameDistance = 1e-5f;
/// What lies nearer than this to the eye is not projected.
constexpr float nearestW = 1e-4f;
/// A batch is split at most this often by depth, or else drawn as one piece.
constexpr std::size_t mostPieces = 64;
/// What does not write depth is split into runs of triangles, each of which widens the bounds of
/// its run by at most this many times its own bounds; and at most this many runs.
constexpr float runGrowth = 1.25f;
constexpr std::size_t mostRuns = 1024;
/// The width of the rectangles in which something partly hidden is drawn, in cells.
constexpr int stripCells = 4;
/// What a draw call costs the main thread, as a share of the screen that the rasteriser's threads
/// fill with an opaque layer in the same time: a rectangle must leave out more than this to be
/// worth its call.
constexpr long screensPerCall = 64;  ///< One in this many.
/// Rectangles that would keep more than this share of a piece's bounds are not worth the calls.
constexpr float worthClipping = 0.85f;
/// A pixel can be hit by something whose bounds it lies this close to.
constexpr float boundsMargin = 1.0f;
/// What `markCovered` notes of a cell.
constexpr std::uint8_t inside = 1;   ///< A point of it lies inside a triangle.
constexpr std::uint8_t crossed = 2;  ///< An outer edge comes near its pixel centres.

/// The pixel at or below a position along an edge of `extent` pixels, kept within a pixel of the
/// screen so that far-flung corners stay in range.
int pixelBelow(float position, int extent) {
    return static_cast<int>(std::floor(clamp(position, -2.0f, static_cast<float>(extent) + 2.0f)));
}

int pixelAbove(float position, int extent) {
    return static_cast<int>(std::ceil(clamp(position, -2.0f, static_cast<float>(extent) + 2.0f)));
}

/// Its stages place each vertex where the list says and keep the depth that they are given, so
/// that the processor knows where each fragment falls and how deep it is.
bool placesAsListed(const ShaderSource& source) {
    static const std::string plainVertexStage = ShaderSource().vertexStage;
    return source.vertexStage == plainVertexStage &&
           source.fragmentStage.find("gl_FragDepth") == std::string::npos;
}

/// It samples its texture only where `v_uv` says, so that the processor knows the spacing of what
/// it samples.
bool samplesAsListed(const ShaderSource& source) {
    const std::string& stage = source.fragmentStage;
    if (stage.find("u_texture") != std::string::npos ||
        stage.find("sampler") != std::string::npos) {
        return false;
    }
    constexpr std::string_view call = "mainTexel(";
    for (std::size_t at = stage.find(call); at != std::string::npos;
         at = stage.find(call, at + call.size())) {
        if (stage.compare(at + call.size(), 5, "v_uv)") != 0) {
            return false;
        }
    }
    return true;
}

bool fillsEveryFragment(const ShaderSource& source) {
    return source.fragmentStage.find("discard") == std::string::npos;
}

}  // namespace

void DrawPlan::make(const Picture& picture, Vec2i size, Kind kind) {
    steps_.clear();
    passEnds_.clear();
    indices_.clear();
    size_ = size;
    const DrawList& list = picture.list();
    listIndices_ = list.indices();
    std::size_t batch = 0;
    for (const Picture::Pass& pass : picture.passes()) {
        const bool spares = kind == Kind::Sparing && pass.clearDepth && !pass.filtersPicture &&
                            pass.viewport == Rect{0.0f, 0.0f, 1.0f, 1.0f} && size.x > 0 &&
                            size.y > 0;
        if (spares) {
            planPass(list, pass, batch);
        } else {
            for (std::size_t each = batch; each < pass.batchEnd; ++each) {
                planPlainly(each, list.batches()[each]);
            }
        }
        batch = pass.batchEnd;
        passEnds_.push_back(steps_.size());
    }
}

void DrawPlan::planPlainly(std::size_t batch, const DrawList::Batch& from) {
    addStep(batch, from.firstIndex, from.indexCount, from.shader->source().depthTest);
}

void DrawPlan::planPass(const DrawList& list, const Picture::Pass& pass, std::size_t firstBatch) {
    viewProjection_ = pass.viewProjection;
    columns_ = (size_.x + cellSide - 1) / cellSide;
    rows_ = (size_.y + cellSide - 1) / cellSide;
    const auto cells = static_cast<std::size_t>(columns_ * rows_);
    // The depth buffer starts cleared to the far plane.
    covered_.assign(cells, nothing);
    nearest_.assign(cells, 1.0f);
    marks_.assign(cells, 0);
    for (std::size_t batch = firstBatch; batch < pass.batchEnd; ++batch) {
        planBatch(list, batch);
    }
}

void DrawPlan::planBatch(const DrawList& list, std::size_t batch) {
    const DrawList::Batch& from = list.batches()[batch];
    const ShaderSource& source = from.shader->source();
    const bool writesDepth = source.depthTest && source.depthWrite;
    const bool listed = placesAsListed(source) && !from.shader->wantsObjectSpace();
    texels_.reset();
    shareOnDevice_ = 1.0f;
    if (const Texture* texture = from.paint.texture;
        listed && texture && texture->mipmaps && texture->smooth && samplesAsListed(source)) {
        texels_ = glm::abs(from.paint.material->textureScale) * Vec2(texture->pictureSize());
        const Vec2 share = texture->shareOnDevice();
        shareOnDevice_ = std::max(share.x, share.y);
    }
    const std::size_t end = from.firstIndex + from.indexCount / 3 * 3;
    if (!source.depthTest) {
        float most = texels_ ? 0.0f : nothing;
        for (std::size_t index = from.firstIndex; index < end && most < nothing; index += 3) {
            Piece triangle;
            addTriangle(triangle, list, index);
            most = std::max(most, triangle.texelsPerPixel);
        }
        addStep(batch, from.firstIndex, from.indexCount, false, std::nullopt, most);
        return;
    }
    if (!listed) {
        planPlainly(batch, from);
        if (writesDepth) {
            std::ranges::fill(nearest_, 0.0f);
        }
        return;
    }

    // What writes depth is split where its depth changes, so that a near layer hides a far one
    // drawn in the same call; what does not, into runs that lie close together on the screen, so
    // that those hidden are left out and those in front of all drawn so far need no test.
    pieces_.clear();
    triangleBounds_.clear();
    batchStart_ = from.firstIndex;
    for (std::size_t index = from.firstIndex; index < end; index += 3) {
        Piece triangle{.firstIndex = index, .indexCount = 3};
        addTriangle(triangle, list, index);
        triangleBounds_.push_back({triangle.low, triangle.high});
        Piece* last = pieces_.empty() ? nullptr : &pieces_.back();
        // On the screen, the run's bounds grow by little more than the triangle's own.
        const auto staysClose = [&] {
            const auto area = [&](Vec2 low, Vec2 high) {
                const Vec2 extent = glm::max(
                    glm::min(high, Vec2(size_)) - glm::max(low, Vec2(0)) + 2.0f * boundsMargin,
                    0.0f);
                return extent.x * extent.y;
            };
            const float growth =
                area(glm::min(last->low, triangle.low), glm::max(last->high, triangle.high)) -
                area(last->low, last->high);
            return growth <= runGrowth * area(triangle.low, triangle.high);
        };
        const bool joins = last && triangle.known == last->known &&
                           (writesDepth ? triangle.nearest >= last->nearest - depthMargin &&
                                              triangle.farthest <= last->farthest + depthMargin
                                        : !triangle.known || staysClose());
        if (joins) {
            last->indexCount += 3;
            last->known = last->known && triangle.known;
            last->withinDepth = last->withinDepth && triangle.withinDepth;
            last->nearest = std::min(last->nearest, triangle.nearest);
            last->farthest = std::max(last->farthest, triangle.farthest);
            last->low = glm::min(last->low, triangle.low);
            last->high = glm::max(last->high, triangle.high);
            last->texelsPerPixel = std::max(last->texelsPerPixel, triangle.texelsPerPixel);
        } else {
            pieces_.push_back(triangle);
        }
    }
    if (pieces_.size() > (writesDepth ? mostPieces : mostRuns)) {
        Piece whole = pieces_.front();
        for (const Piece& piece : std::span(pieces_).subspan(1)) {
            whole.widen(piece);
        }
        whole.indexCount = end - whole.firstIndex;
        pieces_.assign(1, whole);
    }
    const bool occludes = writesDepth && fillsEveryFragment(source);
    for (const Piece& piece : pieces_) {
        planPiece(batch, piece, writesDepth, occludes, list);
    }
}

void DrawPlan::planPiece(std::size_t batch, const Piece& piece, bool writesDepth, bool occludes,
                         const DrawList& list) {
    if (!piece.known) {
        addStep(batch, piece.firstIndex, piece.indexCount, true);
        if (writesDepth) {
            std::ranges::fill(nearest_, 0.0f);
        }
        return;
    }
    // The pixels whose centres it can reach.
    const int left = std::max(0, pixelBelow(piece.low.x - boundsMargin, size_.x));
    const int bottom = std::max(0, pixelBelow(piece.low.y - boundsMargin, size_.y));
    const int right = std::min(size_.x - 1, pixelAbove(piece.high.x + boundsMargin, size_.x));
    const int top = std::min(size_.y - 1, pixelAbove(piece.high.y + boundsMargin, size_.y));
    if (left > right || bottom > top) {
        return;  // Off the screen: the rasteriser would make nothing of it.
    }
    const int firstColumn = left / cellSide;
    const int lastColumn = right / cellSide;
    const int firstRow = bottom / cellSide;
    const int lastRow = top / cellSide;
    const auto cell = [&](int column, int row) {
        return static_cast<std::size_t>(row * columns_ + column);
    };
    const auto hidden = [&](int column, int row) {
        return covered_[cell(column, row)] < piece.nearest - depthMargin;
    };

    bool anyHidden = false;
    bool allHidden = true;
    bool inFront = true;
    for (int row = firstRow; row <= lastRow; ++row) {
        for (int column = firstColumn; column <= lastColumn; ++column) {
            const bool out = hidden(column, row);
            anyHidden = anyHidden || out;
            allHidden = allHidden && out;
            inFront = inFront && piece.farthest < nearest_[cell(column, row)] - depthMargin;
        }
    }
    if (allHidden) {
        return;
    }
    const bool depthTest = writesDepth || !inFront;

    // A run of what does not write depth is drawn whole: clipping it would cost the draw calls of
    // a batch cut up between its runs, and the depth test throws away what is hidden of it early.
    scissors_.clear();
    if (anyHidden && writesDepth) {
        // In each strip, the runs of rows that hold a cell not hidden; a strip's rectangle joins
        // the one just left of it when they span the same rows.
        for (int strip = firstColumn; strip <= lastColumn; strip += stripCells) {
            const int stripEnd = std::min(strip + stripCells - 1, lastColumn);
            for (int row = firstRow; row <= lastRow;) {
                const auto shows = [&](int at) {
                    for (int column = strip; column <= stripEnd; ++column) {
                        if (!hidden(column, at)) {
                            return true;
                        }
                    }
                    return false;
                };
                if (!shows(row)) {
                    ++row;
                    continue;
                }
                const int runStart = row;
                while (row <= lastRow && shows(row)) {
                    ++row;
                }
                const int x = std::max(strip * cellSide, left);
                const int y = std::max(runStart * cellSide, bottom);
                const Scissor scissor{x, y, std::min((stripEnd + 1) * cellSide - 1, right) - x + 1,
                                      std::min(row * cellSide - 1, top) - y + 1};
                const auto joined = std::ranges::find_if(scissors_, [&](const Scissor& before) {
                    return before.x + before.width == scissor.x && before.y == scissor.y &&
                           before.height == scissor.height;
                });
                if (joined != scissors_.end()) {
                    joined->width += scissor.width;
                } else {
                    scissors_.push_back(scissor);
                }
            }
        }
    }
    joinScissors();
    long kept = 0;
    for (const Scissor& scissor : scissors_) {
        kept += scissor.area();
    }
    const long bounds = long{right - left + 1} * (top - bottom + 1);
    const auto calls = static_cast<long>(scissors_.size());
    if (scissors_.empty() ||
        static_cast<float>(kept) > worthClipping * static_cast<float>(bounds) ||
        kept + calls * pixelsPerCall() > bounds + pixelsPerCall()) {
        addStep(batch, piece.firstIndex, piece.indexCount, depthTest, std::nullopt,
                piece.texelsPerPixel, bounds);
    } else {
        for (const Scissor& scissor : scissors_) {
            addStep(batch, piece.firstIndex, piece.indexCount, depthTest, scissor,
                    piece.texelsPerPixel, scissor.area());
            // Only the triangles that can reach the rectangle.
            Step& step = steps_.back();
            indices_.resize(step.firstIndex);
            for (std::size_t index = piece.firstIndex; index < piece.firstIndex + piece.indexCount;
                 index += 3) {
                const auto [low, high] = triangleBounds_[(index - batchStart_) / 3];
                const bool reaches =
                    low.x - boundsMargin <= static_cast<float>(scissor.x + scissor.width) &&
                    high.x + boundsMargin >= static_cast<float>(scissor.x) &&
                    low.y - boundsMargin <= static_cast<float>(scissor.y + scissor.height) &&
                    high.y + boundsMargin >= static_cast<float>(scissor.y);
                if (reaches) {
                    indices_.insert(indices_.end(), listIndices_.begin() + index,
                                    listIndices_.begin() + index + 3);
                }
            }
            step.indexCount = indices_.size() - step.firstIndex;
            if (step.indexCount == 0) {
                steps_.pop_back();
            }
        }
    }

    if (writesDepth) {
        for (int row = firstRow; row <= lastRow; ++row) {
            for (int column = firstColumn; column <= lastColumn; ++column) {
                float& nearest = nearest_[cell(column, row)];
                nearest = std::min(nearest, piece.nearest);
            }
        }
    }
    if (occludes && piece.withinDepth) {
        markCovered(list, piece, {firstColumn, lastColumn, firstRow, lastRow});
    }
}

/// Joins two rectangles into the one that holds both wherever that draws fewer pixels more than a
/// draw call is worth, and overlaps no other, the pair that costs least first.
long DrawPlan::pixelsPerCall() const {
    return long{size_.x} * size_.y / screensPerCall;
}

void DrawPlan::joinScissors() {
    const auto meet = [](const Scissor& a, const Scissor& b) {
        return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
               b.y < a.y + a.height;
    };
    while (scissors_.size() > 1) {
        std::optional<std::pair<std::size_t, std::size_t>> best;
        Scissor joined;
        long leastMore = pixelsPerCall();
        for (std::size_t a = 0; a < scissors_.size(); ++a) {
            for (std::size_t b = a + 1; b < scissors_.size(); ++b) {
                const Scissor& one = scissors_[a];
                const Scissor& other = scissors_[b];
                const int x = std::min(one.x, other.x);
                const int y = std::min(one.y, other.y);
                const Scissor both{x, y, std::max(one.x + one.width, other.x + other.width) - x,
                                   std::max(one.y + one.height, other.y + other.height) - y};
                const long more = both.area() - one.area() - other.area();
                if (more >= leastMore) {
                    continue;
                }
                const bool alone = std::ranges::none_of(
                    std::views::iota(std::size_t{0}, scissors_.size()), [&](std::size_t third) {
                        return third != a && third != b && meet(both, scissors_[third]);
                    });
                if (alone) {
                    best = std::pair(a, b);
                    joined = both;
                    leastMore = more;
                }
            }
        }
        if (!best) {
            return;
        }
        scissors_[best->first] = joined;
        scissors_.erase(scissors_.begin() + static_cast<std::ptrdiff_t>(best->second));
    }
}

bool DrawPlan::takesFirstMipmap(float texelsPerPixel) const {
    return texelsPerPixel * shareOnDevice_ <= firstMipmapTexels;
}

void DrawPlan::addStep(std::size_t batch, std::size_t first, std::size_t count, bool depthTest,
                       std::optional<Scissor> scissor, float texelsPerPixel, long pixels) {
    const std::size_t at = indices_.size();
    indices_.insert(indices_.end(), listIndices_.begin() + static_cast<std::ptrdiff_t>(first),
                    listIndices_.begin() + static_cast<std::ptrdiff_t>(first + count));
    if (!steps_.empty()) {
        Step& last = steps_.back();
        // Where only one of them can take the first mipmap alone, they are joined if that one
        // is too small to be worth a draw call of its own.
        const bool lastFirst = takesFirstMipmap(last.texelsPerPixel);
        const bool alike = lastFirst == takesFirstMipmap(texelsPerPixel) ||
                           (lastFirst ? lastStepPixels_ : pixels) < pixelsPerCall();
        if (!scissor && !last.scissor && last.batch == batch && last.depthTest == depthTest &&
            alike) {
            last.indexCount += count;
            last.texelsPerPixel = std::max(last.texelsPerPixel, texelsPerPixel);
            lastStepPixels_ += pixels;
            return;
        }
    }
    steps_.push_back({batch, at, count, depthTest, scissor, texelsPerPixel});
    lastStepPixels_ = pixels;
}

/// A cell is covered when a point of it lies inside one of the piece's triangles and no outer edge
/// of the piece comes near its pixel centres: the rest of the cell is then inside too. An edge is
/// inner when triangles lie on both of its sides, as where two halves of a quad meet; the
/// rasteriser gives each pixel along it to one of them.
void DrawPlan::markCovered(const DrawList& list, const Piece& piece, const Cells& cells) {
    const auto indices = list.indices();
    const auto vertices = list.vertices();
    triangles_.clear();
    edges_.clear();
    for (std::size_t index = piece.firstIndex; index < piece.firstIndex + piece.indexCount;
         index += 3) {
        Triangle triangle{project(vertices[indices[index]]).pixel,
                          project(vertices[indices[index + 1]]).pixel,
                          project(vertices[indices[index + 2]]).pixel};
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

    const auto cellIndex = [&](int column, int row) {
        return static_cast<std::size_t>(row * columns_ + column);
    };
    for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
        std::fill(
            marks_.begin() + static_cast<std::ptrdiff_t>(cellIndex(cells.firstColumn, row)),
            marks_.begin() + static_cast<std::ptrdiff_t>(cellIndex(cells.lastColumn, row)) + 1,
            std::uint8_t{0});
    }
    // Within the rectangle of a cell's pixel centres, widened by the margin.
    const auto boxLow = [](int cell) {
        return static_cast<float>(cell * cellSide) + 0.5f - edgeMargin;
    };
    const auto boxHigh = [](int cell, int extent) {
        return static_cast<float>(std::min((cell + 1) * cellSide, extent)) - 0.5f + edgeMargin;
    };
    // The first cell at or after, and the last at or before, a position; within the piece's.
    const auto cellFrom = [](float position, int first, int last) {
        return static_cast<int>(clamp(std::ceil(position / cellSide), static_cast<float>(first),
                                      static_cast<float>(last) + 1.0f));
    };
    const auto cellTo = [](float position, int first, int last) {
        return static_cast<int>(clamp(std::floor(position / cellSide),
                                      static_cast<float>(first) - 1.0f, static_cast<float>(last)));
    };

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
        // The cells whose widened rectangles the outer edge meets, a row of them at a time.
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

    for (int row = cells.firstRow; row <= cells.lastRow; ++row) {
        for (int column = cells.firstColumn; column <= cells.lastColumn; ++column) {
            if (marks_[cellIndex(column, row)] == inside) {
                float& covered = covered_[cellIndex(column, row)];
                covered = std::min(covered, piece.farthest);
            }
        }
    }
}

DrawPlan::Corner DrawPlan::project(const backend::Vertex& vertex) const {
    const Vec4 clip = viewProjection_ * Vec4(vertex.x, vertex.y, vertex.z, 1.0f);
    Corner corner;
    if (!(clip.w > nearestW)) {
        return corner;
    }
    const Vec3 device = Vec3(clip) / clip.w;
    corner.pixel = (Vec2(device) * 0.5f + 0.5f) * Vec2(size_);
    corner.distance = clip.w;
    corner.depth = device.z * 0.5f + 0.5f;
    corner.known = std::isfinite(corner.pixel.x) && std::isfinite(corner.pixel.y) &&
                   std::isfinite(corner.depth);
    corner.withinDepth = device.z >= -1.0f && device.z <= 1.0f;
    return corner;
}

void DrawPlan::addTriangle(Piece& piece, const DrawList& list, std::size_t index) const {
    piece.known = true;
    piece.withinDepth = true;
    piece.nearest = nothing;
    piece.farthest = -nothing;
    piece.low = Vec2(nothing);
    piece.high = Vec2(-nothing);
    std::array<Vec2, 3> screen;
    std::array<Vec2, 3> texels;
    std::array<float, 3> distances{};
    for (std::size_t corner = 0; corner < 3; ++corner) {
        const backend::Vertex& vertex = list.vertices()[list.indices()[index + corner]];
        const Corner projected = project(vertex);
        piece.widen({.known = projected.known,
                     .withinDepth = projected.withinDepth,
                     .nearest = projected.depth,
                     .farthest = projected.depth,
                     .low = projected.pixel,
                     .high = projected.pixel});
        screen[corner] = projected.pixel;
        distances[corner] = projected.distance;
        texels[corner] = Vec2(vertex.u, vertex.v) * texels_.value_or(Vec2(0));
    }
    piece.texelsPerPixel = nothing;
    if (!texels_ || !piece.known) {
        return;
    }
    const Vec2 reach(boundsMargin);
    if (glm::any(glm::lessThan(piece.high + reach, Vec2(0))) ||
        glm::any(glm::greaterThan(piece.low - reach, Vec2(size_)))) {
        piece.texelsPerPixel = 0.0f;  // Off the screen, it samples nothing.
        return;
    }
    // Seen aslant, it would span its texture more closely on its near side than on its far one.
    const bool square = std::ranges::all_of(distances, [&](float distance) {
        return std::abs(distance - distances[0]) <= sameDistance * distances[0];
    });
    const float longest =
        std::max({glm::length(screen[1] - screen[0]), glm::length(screen[2] - screen[1]),
                  glm::length(screen[0] - screen[2])});
    const float height = std::abs(cross(screen[1] - screen[0], screen[2] - screen[0])) / longest;
    if (square && height > 0.0f) {
        // Where the rasteriser puts a corner, a little off ours, changes most how a thin triangle
        // spans its texture across.
        piece.texelsPerPixel = texelsPerPixel(screen, texels) * (1.0f + cornerShift / height);
    }
}

}  // namespace engine
