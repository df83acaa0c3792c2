#include "engine/render/draw_plan.hpp"

#include <algorithm>
#include <limits>

namespace engine {
namespace {

constexpr float nothing = std::numeric_limits<float>::infinity();
/// Depths closer than this are taken as possibly the same; the rasteriser rounds differently.
constexpr float depthMargin = 1e-5f;
/// Covered pixel centres must lie this far inside an outer edge, for the rasteriser's rounding.
constexpr float edgeMargin = 1.0f / 32.0f;
/// Spans of neighbouring triangles that are this close meet at a shared edge.
constexpr float joinGap = 1.0f / 1024.0f;
/// What lies nearer than this to the eye is not projected.
constexpr float nearestW = 1e-4f;
/// A batch is split at most this often by depth, or else drawn as one piece.
constexpr std::size_t mostPieces = 64;
/// The width of the rectangles in which something partly hidden is drawn, in cells.
constexpr int stripCells = 4;
/// Rectangles that would keep more than this share of a piece's bounds are not worth the calls.
constexpr float worthClipping = 0.85f;
/// A pixel can be hit by something whose bounds it lies this close to.
constexpr float boundsMargin = 1.0f;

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

bool fillsEveryFragment(const ShaderSource& source) {
    return source.fragmentStage.find("discard") == std::string::npos;
}

}  // namespace

void DrawPlan::make(const Picture& picture, Vec2i size, Kind kind) {
    steps_.clear();
    passEnds_.clear();
    size_ = size;
    const DrawList& list = picture.list();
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
    coveredRows_.assign(cells, 0);
    spans_.resize(static_cast<std::size_t>(size_.y));
    for (std::size_t batch = firstBatch; batch < pass.batchEnd; ++batch) {
        planBatch(list, batch);
    }
}

void DrawPlan::planBatch(const DrawList& list, std::size_t batch) {
    const DrawList::Batch& from = list.batches()[batch];
    const ShaderSource& source = from.shader->source();
    const bool writesDepth = source.depthTest && source.depthWrite;
    if (!source.depthTest) {
        planPlainly(batch, from);
        return;
    }
    if (!placesAsListed(source) || from.shader->wantsObjectSpace()) {
        planPlainly(batch, from);
        if (writesDepth) {
            std::ranges::fill(nearest_, 0.0f);
        }
        return;
    }

    // What writes depth is split where its depth changes, so that a near layer hides a far one
    // drawn in the same call; what does not is taken whole.
    pieces_.clear();
    const std::size_t end = from.firstIndex + from.indexCount / 3 * 3;
    for (std::size_t index = from.firstIndex; index < end; index += 3) {
        Piece triangle{.firstIndex = index, .indexCount = 3};
        addTriangle(triangle, list, index);
        Piece* last = pieces_.empty() ? nullptr : &pieces_.back();
        const bool joins =
            last && (!writesDepth || (triangle.nearest >= last->nearest - depthMargin &&
                                      triangle.farthest <= last->farthest + depthMargin &&
                                      triangle.known == last->known));
        if (joins) {
            last->indexCount += 3;
            last->known = last->known && triangle.known;
            last->withinDepth = last->withinDepth && triangle.withinDepth;
            last->nearest = std::min(last->nearest, triangle.nearest);
            last->farthest = std::max(last->farthest, triangle.farthest);
            last->low = glm::min(last->low, triangle.low);
            last->high = glm::max(last->high, triangle.high);
        } else {
            pieces_.push_back(triangle);
        }
    }
    if (pieces_.size() > mostPieces) {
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

    scissors_.clear();
    if (anyHidden) {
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
    long kept = 0;
    for (const Scissor& scissor : scissors_) {
        kept += long{scissor.width} * scissor.height;
    }
    const long bounds = long{right - left + 1} * (top - bottom + 1);
    if (scissors_.empty() ||
        static_cast<float>(kept) > worthClipping * static_cast<float>(bounds)) {
        addStep(batch, piece.firstIndex, piece.indexCount, depthTest);
    } else {
        for (const Scissor& scissor : scissors_) {
            addStep(batch, piece.firstIndex, piece.indexCount, depthTest, scissor);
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
        markCovered(list, piece);
        for (int row = firstRow; row <= lastRow; ++row) {
            const int pixelRows = std::min((row + 1) * cellSide, size_.y) - row * cellSide;
            for (int column = firstColumn; column <= lastColumn; ++column) {
                int& rowsCovered = coveredRows_[cell(column, row)];
                if (rowsCovered == pixelRows) {
                    float& covered = covered_[cell(column, row)];
                    covered = std::min(covered, piece.farthest);
                }
                rowsCovered = 0;
            }
        }
    }
}

void DrawPlan::addStep(std::size_t batch, std::size_t first, std::size_t count, bool depthTest,
                       std::optional<Scissor> scissor) {
    if (!steps_.empty()) {
        Step& last = steps_.back();
        if (!scissor && !last.scissor && last.batch == batch && last.depthTest == depthTest &&
            last.firstIndex + last.indexCount == first) {
            last.indexCount += count;
            return;
        }
    }
    steps_.push_back({batch, first, count, depthTest, scissor});
}

/// Counts, for each cell, the rows of pixels whose centres in the cell the piece covers all of.
void DrawPlan::markCovered(const DrawList& list, const Piece& piece) {
    const auto indices = list.indices();
    const auto vertices = list.vertices();
    int lowest = size_.y;
    int highest = -1;
    for (std::size_t index = piece.firstIndex; index < piece.firstIndex + piece.indexCount;
         index += 3) {
        const Vec2 a = project(vertices[indices[index]]).pixel;
        const Vec2 b = project(vertices[indices[index + 1]]).pixel;
        const Vec2 c = project(vertices[indices[index + 2]]).pixel;
        const float low = std::min({a.y, b.y, c.y});
        const float high = std::max({a.y, b.y, c.y});
        const int first = std::max(0, pixelAbove(low - 0.5f, size_.y));
        const int last = std::min(size_.y - 1, pixelBelow(high - 0.5f, size_.y));
        for (int row = first; row <= last; ++row) {
            const float y = static_cast<float>(row) + 0.5f;
            float from = nothing;
            float to = -nothing;
            for (const auto& [p, q] : {std::pair(a, b), std::pair(b, c), std::pair(c, a)}) {
                if ((p.y <= y && y <= q.y) || (q.y <= y && y <= p.y)) {
                    const float x = p.y == q.y ? std::min(p.x, q.x)
                                               : p.x + (y - p.y) * (q.x - p.x) / (q.y - p.y);
                    const float xFar = p.y == q.y ? std::max(p.x, q.x) : x;
                    from = std::min(from, x);
                    to = std::max(to, xFar);
                }
            }
            if (from < to) {
                spans_[static_cast<std::size_t>(row)].emplace_back(from, to);
                lowest = std::min(lowest, row);
                highest = std::max(highest, row);
            }
        }
    }
    for (int row = lowest; row <= highest; ++row) {
        std::vector<Vec2>& spans = spans_[static_cast<std::size_t>(row)];
        std::ranges::sort(spans, {}, [](const Vec2& span) { return span.x; });
        const int cellRow = row / cellSide;
        for (std::size_t first = 0; first < spans.size();) {
            float from = spans[first].x;
            float to = spans[first].y;
            std::size_t next = first + 1;
            for (; next < spans.size() && spans[next].x <= to + joinGap; ++next) {
                to = std::max(to, spans[next].y);
            }
            first = next;
            // The pixels whose centres lie safely inside.
            const int firstPixel = pixelAbove(from + edgeMargin - 0.5f, size_.x);
            const int lastPixel = pixelBelow(to - edgeMargin - 0.5f, size_.x);
            const int firstCell = std::max(0, (firstPixel + cellSide - 1) / cellSide);
            for (int column = firstCell; column < columns_; ++column) {
                const int cellEnd = std::min((column + 1) * cellSide, size_.x) - 1;
                if (column * cellSide < firstPixel || cellEnd > lastPixel) {
                    if (column * cellSide > lastPixel) {
                        break;
                    }
                    continue;
                }
                ++coveredRows_[static_cast<std::size_t>(cellRow * columns_ + column)];
            }
        }
        spans.clear();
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
    for (std::size_t corner = index; corner < index + 3; ++corner) {
        const Corner projected = project(list.vertices()[list.indices()[corner]]);
        piece.widen({.known = projected.known,
                     .withinDepth = projected.withinDepth,
                     .nearest = projected.depth,
                     .farthest = projected.depth,
                     .low = projected.pixel,
                     .high = projected.pixel});
    }
}

}  // namespace engine
