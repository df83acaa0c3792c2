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

/// Its fragments take the texel times the vertex's colour and replace what is beneath wherever
/// that has an alpha of 1, as a cover needs.
bool paintsAsListed(const ShaderSource& source) {
    static const std::string plainFragmentStage = ShaderSource().fragmentStage;
    return (source.blend == Blend::Alpha || source.blend == Blend::Replace) &&
           source.colorScale == 1.0f && source.fragmentStage == plainFragmentStage;
}

/// A shade is the two triangles of one quadrilateral.
constexpr std::size_t shadeIndices = 6;
/// The highest value of a channel of the window and of the targets.
constexpr float channelLevels = 255.0f;
/// How far, in pixels, the centres of the screen's pixels must lie inside a shade.
constexpr float shadeMargin = 0.25f;

float cross2(Vec2 a, Vec2 b) {
    return a.x * b.y - a.y * b.x;
}

/// Whether two triangles, given by their corners' places and pixels, make a convex quadrilateral
/// that holds the centre of every pixel of a screen of `size`, so that each is painted once.
bool coversScreen(const std::array<Vec3, shadeIndices>& places,
                  const std::array<Vec2, shadeIndices>& pixels, Vec2i size) {
    // The corners of the first that the second shares, and the one of each that it does not.
    std::array<std::size_t, 2> shared{};
    std::size_t sharedCount = 0;
    std::size_t own = 0;
    std::size_t other = 0;
    for (std::size_t corner = 0; corner < 3; ++corner) {
        const auto match = std::find(places.begin() + 3, places.end(), places[corner]);
        if (match == places.end()) {
            own = corner;
        } else if (sharedCount < 2) {
            shared.at(sharedCount++) = corner;
        }
    }
    for (std::size_t corner = 3; corner < shadeIndices; ++corner) {
        if (std::find(places.begin(), places.begin() + 3, places[corner]) == places.begin() + 3) {
            other = corner;
        }
    }
    if (sharedCount != 2 || other == 0) {
        return false;
    }
    const Vec2 p = pixels[own];
    const Vec2 u = pixels[shared[0]];
    const Vec2 q = pixels[other];
    const Vec2 v = pixels[shared[1]];
    // Each pair on either side of the line through the other: convex, split along u v.
    if (!(cross2(v - u, p - u) * cross2(v - u, q - u) < 0.0f) ||
        !(cross2(q - p, u - p) * cross2(q - p, v - p) < 0.0f)) {
        return false;
    }
    const std::array outline{p, u, q, v};
    const float turning = cross2(u - p, q - p) > 0.0f ? 1.0f : -1.0f;
    const Vec2 far = Vec2(size) - 0.5f;
    for (const Vec2& centre : {Vec2(0.5f), Vec2(far.x, 0.5f), far, Vec2(0.5f, far.y)}) {
        for (std::size_t edge = 0; edge < outline.size(); ++edge) {
            const Vec2 from = outline.at(edge);
            const Vec2 to = outline.at((edge + 1) % outline.size());
            if (!(turning * cross2(to - from, centre - from) >=
                  shadeMargin * glm::length(to - from))) {
                return false;
            }
        }
    }
    return true;
}

/// A cover's corners that lie further than this from a rectangle along the pixels are not taken.
constexpr float squareToPixels = 0.01f;
/// A step is cut into at most this many rectangles round what covers hide.
constexpr std::size_t mostShown = 16;

bool meet(const PixelRect& a, const PixelRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height &&
           b.y < a.y + a.height;
}

PixelRect common(const PixelRect& a, const PixelRect& b) {
    const int left = std::max(a.x, b.x);
    const int bottom = std::max(a.y, b.y);
    const int right = std::min(a.x + a.width, b.x + b.width);
    const int top = std::min(a.y + a.height, b.y + b.height);
    return {left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)};
}

/// The rectangles, apart from one another, that make up what of `reach` the holes leave: the
/// holes' edges cut it into a grid, whose open cells are joined into runs along one axis and runs
/// of the same span along the other, the way round that makes fewer.
void addOpen(const PixelRect& reach, std::span<const PixelRect> holes,
             std::vector<PixelRect>& into) {
    std::array<std::vector<int>, 2> edges{std::vector{reach.x, reach.x + reach.width},
                                          std::vector{reach.y, reach.y + reach.height}};
    for (const PixelRect& hole : holes) {
        edges[0].insert(edges[0].end(), {hole.x, hole.x + hole.width});
        edges[1].insert(edges[1].end(), {hole.y, hole.y + hole.height});
    }
    for (std::vector<int>& axis : edges) {
        std::ranges::sort(axis);
        axis.erase(std::unique(axis.begin(), axis.end()), axis.end());
    }
    const std::size_t columns = edges[0].size() - 1;
    const std::size_t rows = edges[1].size() - 1;
    std::vector<bool> open(columns * rows);
    for (std::size_t row = 0; row < rows; ++row) {
        for (std::size_t column = 0; column < columns; ++column) {
            const PixelRect cell{edges[0][column], edges[1][row],
                                 edges[0][column + 1] - edges[0][column],
                                 edges[1][row + 1] - edges[1][row]};
            open[row * columns + column] = std::ranges::none_of(
                holes, [&](const PixelRect& hole) { return meet(cell, hole); });
        }
    }
    std::array<std::vector<PixelRect>, 2> ways;
    for (int along = 0; along < 2; ++along) {
        const int across = 1 - along;
        const std::size_t lines = edges[across].size() - 1;
        const std::size_t cells = edges[along].size() - 1;
        std::vector<PixelRect>& made = ways.at(static_cast<std::size_t>(along));
        for (std::size_t line = 0; line < lines; ++line) {
            const std::size_t lineFrom = made.size();
            for (std::size_t cell = 0; cell < cells;) {
                const auto isOpen = [&](std::size_t at) {
                    return along == 0 ? open[line * columns + at] : open[at * columns + line];
                };
                if (!isOpen(cell)) {
                    ++cell;
                    continue;
                }
                std::size_t end = cell;
                while (end < cells && isOpen(end)) {
                    ++end;
                }
                const int low = edges[along][cell];
                const int high = edges[along][end];
                const int lowAcross = edges[across][line];
                const int highAcross = edges[across][line + 1];
                // Joined with the run of the same span on the line before, where there is one.
                const auto before =
                    std::find_if(made.begin(), made.begin() + static_cast<std::ptrdiff_t>(lineFrom),
                                 [&](const PixelRect& r) {
                                     return along == 0 ? r.x == low && r.width == high - low &&
                                                             r.y + r.height == lowAcross
                                                       : r.y == low && r.height == high - low &&
                                                             r.x + r.width == lowAcross;
                                 });
                if (before != made.begin() + static_cast<std::ptrdiff_t>(lineFrom)) {
                    (along == 0 ? before->height : before->width) += highAcross - lowAcross;
                } else if (along == 0) {
                    made.push_back({low, lowAcross, high - low, highAcross - lowAcross});
                } else {
                    made.push_back({lowAcross, low, highAcross - lowAcross, high - low});
                }
                cell = end;
            }
        }
    }
    const std::vector<PixelRect>& fewer = ways[1].size() < ways[0].size() ? ways[1] : ways[0];
    into.insert(into.end(), fewer.begin(), fewer.end());
}

}  // namespace

void DrawPlan::make(const Picture& picture, Vec2i size, Kind kind, Covering covering) {
    steps_.clear();
    passEnds_.clear();
    indices_.clear();
    size_ = size;
    const DrawList& list = picture.list();
    listIndices_ = list.indices();
    fold_.reset();
    if (kind == Kind::Sparing && picture.foldsShade() && size.x > 0 && size.y > 0) {
        fold_ = foldOf(picture);
    }
    shade_ = fold_ ? std::optional(fold_->shade) : std::nullopt;
    std::size_t batch = 0;
    spared_.clear();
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
        spared_.push_back(spares);
    }
    if (kind == Kind::Sparing && !list.covers().empty()) {
        leaveOutCovered(picture, covering);
    }
}

void DrawPlan::leaveOutCovered(const Picture& picture, Covering covering) {
    const DrawList& list = picture.list();
    const std::vector<Picture::Pass>& passes = picture.passes();
    const std::size_t coversEnd = covering == Covering::BeforeCut && picture.cut()
                                      ? picture.cut()->index
                                      : list.indices().size();
    std::vector<Step> steps;
    steps.reserve(steps_.size());
    std::size_t begin = 0;
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        const std::size_t end = passEnds_[pass];
        // What a later pass tests against the depth that this one leaves must find it all there.
        bool depthReadLater = false;
        for (std::size_t later = pass + 1; later < passes.size() && !passes[later].clearDepth;
             ++later) {
            depthReadLater =
                depthReadLater ||
                std::any_of(steps_.begin() + static_cast<std::ptrdiff_t>(passEnds_[later - 1]),
                            steps_.begin() + static_cast<std::ptrdiff_t>(passEnds_[later]),
                            [](const Step& step) { return step.depthTest; });
        }
        if (spared_[pass] && !depthReadLater) {
            leaveOutCoveredIn(list, passes[pass], begin, end, coversEnd, steps);
        } else {
            steps.insert(steps.end(), steps_.begin() + static_cast<std::ptrdiff_t>(begin),
                         steps_.begin() + static_cast<std::ptrdiff_t>(end));
        }
        passEnds_[pass] = steps.size();
        begin = end;
    }
    steps_ = std::move(steps);
}

void DrawPlan::leaveOutCoveredIn(const DrawList& list, const Picture::Pass& pass, std::size_t begin,
                                 std::size_t end, std::size_t coversEnd, std::vector<Step>& into) {
    viewProjection_ = pass.viewProjection;
    split_.clear();
    splitEnds_.clear();
    shelters_.clear();
    for (std::size_t step = begin; step < end; ++step) {
        splitAtCovers(list, steps_[step], coversEnd);
    }
    if (shelters_.empty()) {
        into.insert(into.end(), split_.begin(), split_.end());
        return;
    }
    // From the last step back, each cover hides what was drawn before it.
    std::ranges::sort(shelters_, {}, &Shelter::firstIndex);
    sheltered_.clear();
    testedAfter_.clear();
    backwards_.clear();
    std::size_t next = shelters_.size();
    for (std::size_t step = split_.size(); step-- > 0;) {
        for (; next > 0 && shelters_[next - 1].firstIndex >= splitEnds_[step]; --next) {
            const PixelRect& pixels = shelters_[next - 1].pixels;
            // What tests depth after it would find other depths there than before.
            if (std::ranges::none_of(
                    testedAfter_, [&](const PixelRect& tested) { return meet(tested, pixels); })) {
                sheltered_.push_back(pixels);
            }
        }
        const PixelRect reach = reachOf(list, split_[step]);
        if (split_[step].depthTest) {
            testedAfter_.push_back(reach);
        }
        addSheltered(split_[step], reach);
    }
    addInOrder(into);
}

void DrawPlan::addInOrder(std::vector<Step>& into) const {
    for (auto step = backwards_.rbegin(); step != backwards_.rend(); ++step) {
        if (!into.empty()) {
            Step& last = into.back();
            if (!last.scissor && !step->scissor && last.batch == step->batch &&
                last.depthTest == step->depthTest && last.texelsPerPixel == step->texelsPerPixel &&
                last.shaded == step->shaded &&
                last.firstIndex + last.indexCount == step->firstIndex) {
                last.indexCount += step->indexCount;
                continue;
            }
        }
        into.push_back(*step);
    }
}

void DrawPlan::splitAtCovers(const DrawList& list, const Step& step, std::size_t coversEnd) {
    const DrawList::Batch& batch = list.batches()[step.batch];
    const std::size_t batchEnd = batch.firstIndex + batch.indexCount;
    // Only a step that draws its whole batch, as it stands, without the depth test, paints every
    // pixel of its covers.
    const bool whole = !step.scissor && !step.depthTest && step.indexCount == batch.indexCount;
    std::size_t at = batch.firstIndex;
    const auto addPart = [&](std::size_t from, std::size_t to) {
        if (to > from) {
            Step part = step;
            part.firstIndex = step.firstIndex + (from - batch.firstIndex);
            part.indexCount = to - from;
            split_.push_back(part);
            splitEnds_.push_back(to);
        }
    };
    if (whole) {
        for (const DrawList::Cover& cover : list.covers()) {
            const std::size_t coverEnd = cover.firstIndex + cover.indexCount;
            if (cover.firstIndex < at || coverEnd > batchEnd || coverEnd > coversEnd) {
                continue;
            }
            if (const std::optional<PixelRect> pixels = shelterOf(list, cover)) {
                addPart(at, cover.firstIndex);
                addPart(cover.firstIndex, coverEnd);
                at = coverEnd;
                shelters_.push_back({cover.firstIndex, *pixels});
            }
        }
    }
    if (at == batch.firstIndex) {
        split_.push_back(step);
        splitEnds_.push_back(batchEnd);
    } else {
        addPart(at, batchEnd);
    }
}

std::optional<PixelRect> DrawPlan::shelterOf(const DrawList& list,
                                             const DrawList::Cover& cover) const {
    const auto batch = std::ranges::find_if(list.batches(), [&](const DrawList::Batch& each) {
        return each.firstIndex <= cover.firstIndex &&
               cover.firstIndex + cover.indexCount <= each.firstIndex + each.indexCount;
    });
    if (batch == list.batches().end() || cover.indexCount == 0) {
        return std::nullopt;
    }
    const ShaderSource& source = batch->shader->source();
    if (!paintsAsListed(source) || !placesAsListed(source) || batch->shader->wantsObjectSpace() ||
        batch->paint.material->color.a < 1.0f) {
        return std::nullopt;
    }
    const auto indices = list.indices().subspan(cover.firstIndex, cover.indexCount);
    if (std::ranges::any_of(indices,
                            [&](std::uint32_t index) { return list.vertices()[index].a < 1.0f; })) {
        return std::nullopt;
    }
    std::array<float, 4> xs{};
    std::array<float, 4> ys{};
    for (std::size_t corner = 0; corner < 4; ++corner) {
        const Vec3& at = cover.corners[corner];
        const Corner projected = project({.x = at.x, .y = at.y, .z = at.z});
        if (!projected.known) {
            return std::nullopt;
        }
        xs[corner] = projected.pixel.x;
        ys[corner] = projected.pixel.y;
    }
    std::ranges::sort(xs);
    std::ranges::sort(ys);
    // Along the pixels, two corners on each side.
    if (xs[1] - xs[0] > squareToPixels || xs[3] - xs[2] > squareToPixels ||
        ys[1] - ys[0] > squareToPixels || ys[3] - ys[2] > squareToPixels) {
        return std::nullopt;
    }
    // The pixels whose centres lie inside it by half a pixel at least.
    const int left = std::max(0, pixelBelow(xs[1], size_.x) + 1);
    const int bottom = std::max(0, pixelBelow(ys[1], size_.y) + 1);
    const int right = std::min(size_.x, pixelAbove(xs[2], size_.x) - 1);
    const int top = std::min(size_.y, pixelAbove(ys[2], size_.y) - 1);
    if (left >= right || bottom >= top) {
        return std::nullopt;
    }
    return PixelRect{left, bottom, right - left, top - bottom};
}

PixelRect DrawPlan::reachOf(const DrawList& list, const Step& step) const {
    const PixelRect screen{0, 0, size_.x, size_.y};
    const PixelRect within = step.scissor ? common(*step.scissor, screen) : screen;
    const ShaderSource& source = list.batches()[step.batch].shader->source();
    if (!placesAsListed(source) || list.batches()[step.batch].shader->wantsObjectSpace()) {
        return within;
    }
    Vec2 low(nothing);
    Vec2 high(-nothing);
    for (const std::uint32_t index :
         std::span(indices_).subspan(step.firstIndex, step.indexCount)) {
        const Corner corner = project(list.vertices()[index]);
        if (!corner.known) {
            return within;
        }
        low = glm::min(low, corner.pixel);
        high = glm::max(high, corner.pixel);
    }
    const int left = std::max(0, pixelBelow(low.x - boundsMargin, size_.x));
    const int bottom = std::max(0, pixelBelow(low.y - boundsMargin, size_.y));
    const int right = std::min(size_.x, pixelAbove(high.x + boundsMargin, size_.x) + 1);
    const int top = std::min(size_.y, pixelAbove(high.y + boundsMargin, size_.y) + 1);
    return common({left, bottom, std::max(right - left, 0), std::max(top - bottom, 0)}, within);
}

void DrawPlan::addSheltered(const Step& step, const PixelRect& reach) {
    nextShown_.clear();
    for (const PixelRect& cover : sheltered_) {
        if (meet(cover, reach) && nextShown_.size() < mostShown) {
            nextShown_.push_back(common(cover, reach));
        }
    }
    if (nextShown_.empty()) {
        backwards_.push_back(step);
        return;
    }
    shown_.clear();
    addOpen(reach, nextShown_, shown_);
    if (shown_.empty()) {
        return;  // All of it hidden.
    }
    scissors_.assign(shown_.begin(), shown_.end());
    if (!clippingPays(reach)) {
        backwards_.push_back(step);
        return;
    }
    for (const Scissor& scissor : scissors_) {
        Step part = step;
        part.scissor = scissor;
        backwards_.push_back(part);
    }
}

void DrawPlan::planPlainly(std::size_t batch, const DrawList::Batch& from) {
    const Runs runs = runsOf(batch, from);
    for (const Run& run : std::span(runs.runs).first(runs.count)) {
        shading_ = run.shaded;
        addStep(batch, run.firstIndex, run.indexCount, from.shader->source().depthTest);
    }
    shading_ = false;
}

DrawPlan::Runs DrawPlan::runsOf(std::size_t batch, const DrawList::Batch& from) const {
    // Beneath the shade, all but what leaves the colours as they are.
    const bool shades = from.shader->source().blend != Blend::KeepColor;
    if (!fold_ || batch > fold_->batch) {
        return {{Run{from.firstIndex, from.indexCount, false}}, 1};
    }
    if (batch < fold_->batch) {
        return {{Run{from.firstIndex, from.indexCount, shades}}, 1};
    }
    Runs runs;
    const std::size_t shadeEnd = fold_->firstIndex + fold_->indexCount;
    if (fold_->firstIndex > from.firstIndex) {
        runs.runs[runs.count++] = {from.firstIndex, fold_->firstIndex - from.firstIndex, shades};
    }
    if (from.firstIndex + from.indexCount > shadeEnd) {
        runs.runs[runs.count++] = {shadeEnd, from.firstIndex + from.indexCount - shadeEnd, false};
    }
    return runs;
}

std::optional<DrawPlan::Fold> DrawPlan::foldOf(const Picture& picture) {
    const DrawList& list = picture.list();
    const std::vector<Picture::Pass>& passes = picture.passes();
    std::size_t batch = 0;
    for (std::size_t pass = 0; pass < passes.size(); ++pass) {
        const Picture::Pass& each = passes[pass];
        if (each.filtersPicture) {
            return std::nullopt;
        }
        viewProjection_ = each.viewProjection;
        const bool whole = each.viewport == Rect{0.0f, 0.0f, 1.0f, 1.0f};
        for (; batch < each.batchEnd; ++batch) {
            const DrawList::Batch& from = list.batches()[batch];
            const Blend blend = from.shader->source().blend;
            // What blends over what is beneath must never come out brighter than its alpha, or
            // the device's clamping of the sum would not commute with the shade.
            const bool overBright = blend == Blend::Alpha && !from.shader->paintsWithinAlpha();
            if ((!from.shader->folds() && blend != Blend::KeepColor) || overBright) {
                return std::nullopt;
            }
            const std::size_t end = from.firstIndex + from.indexCount / 3 * 3;
            for (std::size_t index = from.firstIndex; index < end; index += 3) {
                const bool room = whole && index + shadeIndices <= end;
                if (const std::optional<Vec4> color =
                        room ? shadeAt(list, from, index) : std::nullopt) {
                    // A part kept from frame to frame must be painted with the shade of each.
                    if (picture.cut() && index >= picture.cut()->index) {
                        return std::nullopt;
                    }
                    return Fold{batch, index, shadeIndices, {*color, pass + 1}};
                }
                if (blend == Blend::Alpha && brighterThanAlpha(list, from, index)) {
                    return std::nullopt;
                }
            }
        }
    }
    return std::nullopt;
}

bool DrawPlan::brighterThanAlpha(const DrawList& list, const DrawList::Batch& batch,
                                 std::size_t index) {
    const Color& material = batch.paint.material->color;
    const float scale = batch.shader->source().colorScale;
    const auto setsColor = [](const ShaderValues* values) {
        return values && values->all().contains("u_color");
    };
    if (setsColor(&batch.paint.material->values) || setsColor(batch.paint.values)) {
        return true;
    }
    const auto vertices = list.vertices();
    return std::ranges::any_of(list.indices().subspan(index, 3), [&](std::uint32_t corner) {
        const backend::Vertex& vertex = vertices[corner];
        // As the vertex stage reckons it.
        return !(vertex.r * material.r * scale <= 1.0f && vertex.g * material.g * scale <= 1.0f &&
                 vertex.b * material.b * scale <= 1.0f);
    });
}

std::optional<Vec4> DrawPlan::shadeAt(const DrawList& list, const DrawList::Batch& batch,
                                      std::size_t index) const {
    static const std::string plainFragmentStage = ShaderSource().fragmentStage;
    const ShaderSource& source = batch.shader->source();
    const Material& material = *batch.paint.material;
    const auto setsColor = [](const ShaderValues* values) {
        return values && values->all().contains("u_color");
    };
    if (source.blend != Blend::Alpha || source.depthTest ||
        source.fragmentStage != plainFragmentStage || !placesAsListed(source) ||
        batch.shader->wantsObjectSpace() || batch.paint.texture || setsColor(&material.values) ||
        setsColor(batch.paint.values)) {
        return std::nullopt;
    }
    const auto vertices = list.vertices();
    const std::span<const std::uint32_t> corners = list.indices().subspan(index, shadeIndices);
    const backend::Vertex& first = vertices[corners[0]];
    const auto colorOf = [](const backend::Vertex& vertex) {
        return Vec4(vertex.r, vertex.g, vertex.b, vertex.a);
    };
    std::array<Vec2, shadeIndices> pixels;
    std::array<Vec3, shadeIndices> places;
    for (std::size_t corner = 0; corner < shadeIndices; ++corner) {
        const backend::Vertex& vertex = vertices[corners[corner]];
        const Corner projected = project(vertex);
        if (colorOf(vertex) != colorOf(first) || !projected.known || !projected.withinDepth) {
            return std::nullopt;
        }
        pixels[corner] = projected.pixel;
        places[corner] = Vec3(vertex.x, vertex.y, vertex.z);
    }
    if (!coversScreen(places, pixels, size_)) {
        return std::nullopt;
    }
    // As the vertex stage reckons it, and the device clamps it and rounds it to the target's
    // channels before it blends it over what is beneath.
    const Vec4 color =
        colorOf(first) *
        Vec4(material.color.r, material.color.g, material.color.b, material.color.a) *
        source.colorScale;
    const float alpha = clamp01(color.w);
    const Vec4 painted = glm::clamp(Vec4(Vec3(color) * alpha, alpha), 0.0f, 1.0f);
    return glm::floor(painted * channelLevels + 0.5f) / channelLevels;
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
    if (source.depthTest && !listed) {
        planPlainly(batch, from);
        if (writesDepth) {
            grid_.noteDrawnAnywhere();
        }
        return;
    }
    const Runs runs = runsOf(batch, from);
    for (const Run& run : std::span(runs.runs).first(runs.count)) {
        shading_ = run.shaded;
        planRun(list, batch, run.firstIndex, run.indexCount);
    }
    shading_ = false;
}

void DrawPlan::planRun(const DrawList& list, std::size_t batch, std::size_t first,
                       std::size_t count) {
    const ShaderSource& source = list.batches()[batch].shader->source();
    const bool writesDepth = source.depthTest && source.depthWrite;
    const std::size_t end = first + count / 3 * 3;
    if (!source.depthTest) {
        float most = texels_ ? 0.0f : nothing;
        for (std::size_t index = first; index < end && most < nothing; index += 3) {
            Piece triangle;
            addTriangle(triangle, list, index);
            most = std::max(most, triangle.texelsPerPixel);
        }
        addStep(batch, first, count, false, std::nullopt, most);
        return;
    }

    // What writes depth is split where its depth changes, so that a near layer hides a far one
    // drawn in the same call; what does not, into runs that lie close together on the screen, so
    // that those hidden are left out and those in front of all drawn so far need no test.
    pieces_.clear();
    triangleBounds_.clear();
    batchStart_ = first;
    for (std::size_t index = first; index < end; index += 3) {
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
    if (!clippingPays(reach)) {
        addStep(batch, piece.firstIndex, piece.indexCount, depthTest, std::nullopt,
                piece.texelsPerPixel, reach.area());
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

bool DrawPlan::clippingPays(const PixelRect& reach) {
    if (scissors_.empty()) {
        return false;
    }
    joinScissors();
    long kept = 0;
    for (const Scissor& scissor : scissors_) {
        kept += scissor.area();
    }
    const long bounds = reach.area();
    const auto calls = static_cast<long>(scissors_.size());
    return static_cast<float>(kept) <= worthClipping * static_cast<float>(bounds) &&
           kept + calls * pixelsPerCall() <= bounds + pixelsPerCall();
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
            last.shaded == shading_ && alike) {
            last.indexCount += count;
            last.texelsPerPixel = std::max(last.texelsPerPixel, texelsPerPixel);
            lastStepPixels_ += pixels;
            return;
        }
    }
    steps_.push_back({batch, at, count, depthTest, scissor, texelsPerPixel, shading_});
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
