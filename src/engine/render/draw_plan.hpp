#pragma once

#include <array>
#include <limits>
#include <span>

#include "engine/render/cover_grid.hpp"
#include "engine/render/picture.hpp"

namespace engine {

/// The draw calls that paint a picture: which triangles of each batch, within which rectangle of
/// the screen, and whether they need the depth test. Needs no GL context.
///
/// The plain plan draws each batch whole, as it comes. The sparing one leaves out what the depth
/// test would throw away and the test itself where it cannot fail, and paints the same pixels: it
/// projects each triangle on the processor, notes the cells of the screen that what writes depth
/// covers entirely and how near it is, draws what else writes depth only in the rectangles outside
/// the cells that hide it, leaves out the runs of other triangles that lie wholly behind, and drops
/// the test for what lies in front of everything drawn before it. Where a texture's texels lie so
/// close on the screen that the device would sample only its first mipmap, it spares the device
/// the reckoning of which. What the list's covers paint over later (`DrawList::Cover`), as the
/// opaque middle of a menu's card, it leaves out beneath them, whatever the depth. Where the
/// picture allows it (`Picture::foldsShade`), a plain shade laid over the whole screen is not
/// painted: what lies beneath it is painted already shaded (`Step::shaded`). The window's
/// frame is planned before the frame before it is shown, so that where frames are shown late the
/// plan is made while the rasteriser is still drawing.
class DrawPlan {
public:
    enum class Kind { Plain, Sparing };
    /// Which of the list's covers (`DrawList::Cover`) the sparing plan leaves out what is beneath:
    /// all, or only those before the picture's cut, for keeping that part as it stands.
    enum class Covering { All, BeforeCut };

    /// In pixels from the lower left corner of the target.
    using Scissor = PixelRect;

    struct Step {
        std::size_t batch = 0;
        std::size_t firstIndex = 0;  ///< Into the plan's own indices.
        std::size_t indexCount = 0;
        bool depthTest = true;
        std::optional<Scissor> scissor;  ///< None for the pass's own.
        /// Of the batch's texture at the size of its picture, how many texels one pixel of the
        /// screen spans at most along x or y in any triangle of the step, with room for the
        /// rasteriser's rounding; infinity when that is not known.
        float texelsPerPixel = std::numeric_limits<float>::infinity();
        /// Painted with the plan's `shade` folded in, as if the shade lay over it.
        bool shaded = false;
    };

    /// A shade that the plan paints into what lies beneath it in place of over it.
    struct Shade {
        Vec4 color;  ///< Premultiplied by its alpha, as the device blends it.
        /// The passes whose clearing colour it shades, from the first: up to its own.
        std::size_t passes = 0;
    };

    /// Where a step spans at most this many texels of what the device holds of its texture, the
    /// device would choose the first mipmap for every pixel of it: it takes the level nearest to
    /// log2(texels) + `mipmapBias`, which is 0 below 2^(0.5 - bias), about 2.14 texels. The rest
    /// is room for its rounding.
    static constexpr float firstMipmapTexels = 2.1f;

    void make(const Picture& picture, Vec2i size, Kind kind, Covering covering = Covering::All);

    std::span<const Step> steps() const { return steps_; }
    /// The triangles that the steps draw, as indices into the picture's vertices: of those in a
    /// batch, only the ones drawn, so that the steps of a batch that are alike come together.
    std::span<const std::uint32_t> indices() const { return indices_; }
    /// Where the steps of each pass of the picture end.
    std::span<const std::size_t> passEnds() const { return passEnds_; }
    /// The shade folded into the steps that are `shaded`; none where no shade is folded.
    const std::optional<Shade>& shade() const { return shade_; }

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
        float texelsPerPixel = 0.0f;  ///< As a step's.

        /// Takes in the other, as one piece that holds both.
        void widen(const Piece& other) {
            known = known && other.known;
            withinDepth = withinDepth && other.withinDepth;
            nearest = std::min(nearest, other.nearest);
            farthest = std::max(farthest, other.farthest);
            low = glm::min(low, other.low);
            high = glm::max(high, other.high);
            texelsPerPixel = std::max(texelsPerPixel, other.texelsPerPixel);
        }
    };
    struct Corner {
        Vec2 pixel;
        float depth = 0.0f;
        float distance = 0.0f;  ///< From the eye, as the projection measures it.
        bool known = false;
        bool withinDepth = false;
    };

    /// Where a cover hides all painted before it, in pixels, and the index of the list at which
    /// its triangles begin.
    struct Shelter {
        std::size_t firstIndex = 0;
        PixelRect pixels;
    };

    /// Where the shade lies in the list, and its colour.
    struct Fold {
        std::size_t batch = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        Shade shade;
    };

    /// The first plain shade over the whole screen that all painted before it lets it fold into.
    std::optional<Fold> foldOf(const Picture& picture);
    /// Whether the triangle at `index` may paint a colour brighter than its alpha: it is within
    /// its alpha where its shader says so (`Shader::paintsWithinAlpha`) and its vertex colours come
    /// to at most 1.
    static bool brighterThanAlpha(const DrawList& list, const DrawList::Batch& batch,
                                  std::size_t index);
    /// The shade's colour, where the triangles from `index` on are one, over the whole screen.
    std::optional<Vec4> shadeAt(const DrawList& list, const DrawList::Batch& batch,
                                std::size_t index) const;
    struct Run {
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        bool shaded = false;
    };
    /// Of a batch, the runs of its triangles to paint: all but the shade's own, those before it
    /// shaded.
    struct Runs {
        std::array<Run, 2> runs;
        std::size_t count = 0;
    };
    Runs runsOf(std::size_t batch, const DrawList::Batch& from) const;
    void planPlainly(std::size_t batch, const DrawList::Batch& from);
    void planPass(const DrawList& list, const Picture::Pass& pass, std::size_t firstBatch);
    void planBatch(const DrawList& list, std::size_t batch);
    void planRun(const DrawList& list, std::size_t batch, std::size_t first, std::size_t count);
    void planPiece(std::size_t batch, const Piece& piece, bool writesDepth, bool occludes,
                   const DrawList& list);
    long pixelsPerCall() const;
    void joinScissors();
    /// Joins the scissors, and answers whether drawing within them, rather than the whole of
    /// `reach`, saves more than the draw calls it adds.
    bool clippingPays(const PixelRect& reach);
    void addStep(std::size_t batch, std::size_t first, std::size_t count, bool depthTest,
                 std::optional<Scissor> scissor = std::nullopt,
                 float texelsPerPixel = std::numeric_limits<float>::infinity(), long pixels = 0);
    /// Steps of a batch are joined where this is the same for both, so that one that needs the
    /// choice of a mipmap does not take it from one that does not. The painter decides by the copy
    /// that the device has when it draws; this, by the one that it has now.
    bool takesFirstMipmap(float texelsPerPixel) const;
    void markCovered(const DrawList& list, const Piece& piece, const CoverGrid::Cells& cells);
    /// Leaves out of the steps of each pass spared so far what covers drawn after them hide.
    void leaveOutCovered(const Picture& picture, Covering covering);
    void leaveOutCoveredIn(const DrawList& list, const Picture::Pass& pass, std::size_t begin,
                           std::size_t end, std::size_t coversEnd, std::vector<Step>& into);
    /// Splits a step that paints covers where each begins and ends, noting the covers that it
    /// paints as it must for them to hide what is beneath.
    void splitAtCovers(const DrawList& list, const Step& step, std::size_t coversEnd);
    std::optional<PixelRect> shelterOf(const DrawList& list, const DrawList::Cover& cover) const;
    /// The pixels that a step can reach, within its scissor.
    PixelRect reachOf(const DrawList& list, const Step& step) const;
    void addSheltered(const Step& step, const PixelRect& reach);
    /// The steps gathered from the last back, in order, with the parts of a step that was split
    /// joined again where nothing hid them.
    void addInOrder(std::vector<Step>& into) const;
    Corner project(const backend::Vertex& vertex) const;
    void addTriangle(Piece& piece, const DrawList& list, std::size_t index) const;

    std::vector<Step> steps_;
    std::vector<std::size_t> passEnds_;
    std::vector<std::uint32_t> indices_;
    std::span<const std::uint32_t> listIndices_;
    std::optional<Shade> shade_;
    std::optional<Fold> fold_;
    /// Whether the run in hand is painted shaded.
    bool shading_ = false;

    // Of the pass in hand.
    Mat4 viewProjection_;
    Vec2i size_;
    CoverGrid grid_;
    std::vector<Piece> pieces_;
    /// Of each triangle of the batch in hand, from its first index on, its bounds in pixels.
    std::vector<std::pair<Vec2, Vec2>> triangleBounds_;
    std::size_t batchStart_ = 0;
    /// Of the batch in hand, how many texels of its texture's picture its texture coordinates span
    /// from 0 to 1; none when what its shader samples cannot be known on the processor.
    std::optional<Vec2> texels_;
    float shareOnDevice_ = 1.0f;  ///< Of its texture's picture, the most along either side.
    /// Of the last step, the pixels that the bounds of its runs cover.
    long lastStepPixels_ = 0;
    /// Of the piece that is being marked, its triangles on the screen.
    std::vector<CoverGrid::Triangle> triangles_;
    std::vector<Scissor> scissors_;
    /// Of each pass, whether it was planned sparingly.
    std::vector<bool> spared_;
    // Of the pass whose covers are in hand: its steps split at the covers, with the end of what
    // each paints in the list's indices, the covers that hide, those that hide now, the reach of
    // what tests depth after them, and the steps so far from the last back.
    std::vector<Step> split_;
    std::vector<std::size_t> splitEnds_;
    std::vector<Shelter> shelters_;
    std::vector<PixelRect> sheltered_;
    std::vector<PixelRect> testedAfter_;
    std::vector<PixelRect> shown_;
    std::vector<PixelRect> nextShown_;
    std::vector<Step> backwards_;
};

}  // namespace engine
