#pragma once

#include "engine/render/backend/gl_objects.hpp"
#include "engine/render/draw_plan.hpp"

namespace engine::backend {

/// Turns a picture into GL calls.
class Painter {
public:
    enum class Mode {
        Colors,
        /// The red of each pixel comes out as the number of fragments that the rasteriser made
        /// there,
        CountRasterised,
        /// of them those that passed the depth test,
        CountPassing,
        /// and of those the ones that changed the pixel: with a colour, unless that was neutral
        /// for its blending.
        CountChanging,
    };

    /// Of a picture that is cut (`Picture::cut`), what is painted.
    enum class Part {
        Whole,
        BeforeCut,
        /// Over what the part before has left in the target, colours and depth.
        AfterCut,
    };

    explicit Painter(std::weak_ptr<void> context);

    /// Into `target`, or into the window when that is null.
    void paint(const Picture& picture, GlTarget* target, Vec2i size, Mode mode = Mode::Colors,
               DrawPlan::Kind plan = DrawPlan::Kind::Sparing);
    /// The same with a plan made for this picture and size beforehand, as while the rasteriser is
    /// busy with the frame before.
    void paint(const Picture& picture, const DrawPlan& plan, GlTarget* target, Vec2i size,
               Mode mode = Mode::Colors, Part part = Part::Whole);
    /// Whether what the plan paints after the picture's cut takes the depth test against what
    /// comes before it, so that the depth drawn before must be there too.
    static bool testsDepthAfterCut(const Picture& picture, const DrawPlan& plan);
    /// Returns once all that was asked has really been drawn.
    static void finish();
    /// Sets the rasteriser to work on all that was asked, and returns.
    static void flush();

private:
    GlTarget& scratchTarget(int filtersLeft, Vec2i size);
    void beginPass(const Picture::Pass& pass, Vec2i size) const;
    /// As `beginPass`, for a pass whose part before the cut is drawn already: without clearing.
    void resumePass(const Picture::Pass& pass, Vec2i size) const;
    /// False when nothing is drawn with it. With a shade, painted with it folded in.
    bool startBatch(const DrawList::Batch& batch, const Mat4& viewProjection, GlTexture* filtered,
                    const Vec4* shade);
    void drawStep(const DrawPlan::Step& step, const Picture::Pass& pass, Vec2i size);
    void setState(const ShaderSource& source) const;

    std::weak_ptr<void> context_;
    GlStream stream_;
    std::array<std::unique_ptr<GlTarget>, 2> scratch_;
    Mode mode_ = Mode::Colors;
    DrawPlan plan_;
    /// Of the batch in hand, a texture whose mipmaps need choosing only where a step's texels are
    /// far apart, and how much smaller than its picture the device has it.
    struct Mipmapped {
        GlTexture* texture = nullptr;
        GlTexture::Sampling sampling;
        float shrinking = 1.0f;
    } mipmapped_;
};

}  // namespace engine::backend
