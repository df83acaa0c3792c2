#include "engine/render/draw_plan.hpp"

#include <algorithm>
#include <limits>
#include <ranges>

#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/render/texture_detail.hpp"

namespace engine {
namespace {

constexpr float nothing = std::numeric_limits<float>::infinity();
constexpr float depthMargin = CoverGrid::depthMargin;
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
/// What a draw call costs the main thread, as a share of the screen that the rasteriser's threads
/// fill with an opaque layer in the same time: a rectangle must leave out more than this to be
/// worth its call.
constexpr long screensPerCall = 64;  ///< One in this many.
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
    grid_.clear(size_);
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
            grid_.noteDrawnAnywhere();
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
            grid_.noteDrawnAnywhere();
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
    const PixelRect reach{left, bottom, right - left + 1, top - bottom + 1};
    const CoverGrid::Cells cells = grid_.cellsOf(reach);
    const CoverGrid::Sight sight = grid_.sight(cells, piece.nearest, piece.farthest);
    if (sight.allHidden) {
        return;
    }
    const bool depthTest = writesDepth || !sight.inFront;

    // A run of what does not write depth is drawn whole: clipping it would cost the draw calls of
    // a batch cut up between its runs, and the depth test throws away what is hidden of it early.
    scissors_.clear();
    if (sight.anyHidden && writesDepth) {
        grid_.addShown(reach, piece.nearest, scissors_);
    }
    joinScissors();
    long kept = 0;
    for (const Scissor& scissor : scissors_) {
        kept += scissor.area();
    }
    const long bounds = reach.area();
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
        grid_.noteDrawn(cells, piece.nearest);
    }
    if (occludes && piece.withinDepth) {
        markCovered(list, piece, cells);
    }
}

long DrawPlan::pixelsPerCall() const {
    return long{size_.x} * size_.y / screensPerCall;
}

/// Joins two rectangles into the one that holds both wherever that draws fewer pixels more than a
/// draw call is worth, and overlaps no other, the pair that costs least first.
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

void DrawPlan::markCovered(const DrawList& list, const Piece& piece,
                           const CoverGrid::Cells& cells) {
    const auto indices = list.indices();
    const auto vertices = list.vertices();
    triangles_.clear();
    for (std::size_t index = piece.firstIndex; index < piece.firstIndex + piece.indexCount;
         index += 3) {
        triangles_.push_back({project(vertices[indices[index]]).pixel,
                              project(vertices[indices[index + 1]]).pixel,
                              project(vertices[indices[index + 2]]).pixel});
    }
    grid_.cover(triangles_, cells, piece.farthest);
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
