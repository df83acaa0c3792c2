/*
 * Replays a picture's passes as GL calls, following the steps of a draw plan. `paint` streams the
 * geometry once, then sets up each pass, calls `startBatch` where the batch or its shading
 * changes, and `drawStep` for each step. While filtering passes are still to come, drawing goes
 * into one of two scratch targets, which the next filtering pass then samples. `mode_` and
 * `mipmapped_` carry choices from `paint` and `startBatch` to the later calls, so the order
 * matters.
 */
#include "engine/render/backend/painter.hpp"

#include <GLES3/gl3.h>

#include <algorithm>

namespace engine::backend {
namespace {

void clearBuffers(const std::optional<Color>& color, bool depth) {
    // glClear obeys the write masks, and `setState` may have left them closed for an earlier
    // batch.
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDepthMask(GL_TRUE);
    if (color) {
        glClearColor(color->r, color->g, color->b, 1.0f);
    }
    if (color || depth) {
        glClear((color ? GL_COLOR_BUFFER_BIT : 0) | (depth ? GL_DEPTH_BUFFER_BIT : 0));
    }
}

void switchFeature(GLenum feature, bool on) {
    if (on) {
        glEnable(feature);
    } else {
        glDisable(feature);
    }
}

void setValues(const GlProgram& program, const ShaderValues& values) {
    for (const auto& [name, value] : values.all()) {
        // With room to spare, in case the shader takes this name for a matrix.
        const float padded[16] = {value.x, value.y, value.z, value.w};
        program.set(name, padded);
    }
}

void setUniforms(const GlProgram& program, const DrawList::Batch& batch, const Mat4& viewProjection,
                 const Vec4* shade) {
    const Material& material = *batch.paint.material;
    const Vec4 uvTransform(material.textureScale, material.textureOffset);
    const float now = time::now();
    program.resetUniforms();
    program.set("u_viewProjection", &viewProjection[0].x);
    program.set("u_model", &batch.model[0].x);
    program.set("u_uvTransform", &uvTransform.x);
    program.set("u_color", &material.color.r);
    program.set("u_time", &now);
    setValues(program, material.values);
    // The batch's own values come second, so they win where the material has the same name.
    if (batch.paint.values) {
        setValues(program, *batch.paint.values);
    }
    if (shade) {
        program.set("u_foldedShade", &shade->x);
    }
}

/// A clearing colour, with the shade that the plan folds into what lies beneath it laid over.
std::optional<Color> shadedClear(const std::optional<Color>& color, const Vec4* shade) {
    if (!color || !shade) {
        return color;
    }
    // The shade is added as it is, so its colour must already be multiplied by its alpha: black at
    // 0.25 over white leaves 0.75 in each channel.
    const Vec3 shaded = Vec3(color->r, color->g, color->b) * (1.0f - shade->w) + Vec3(*shade);
    return Color(shaded.r, shaded.g, shaded.b, 1.0f);
}

/// With the scissor at the viewport, and the viewport itself when `all`.
void useViewport(const Picture::Pass& pass, Vec2i size, bool all) {
    // The edges are rounded, not the extent, so that viewports sharing an edge neither overlap nor
    // leave a gap: an edge at 0.333 of 100 pixels ends one at 33 and starts the other there. GL
    // refuses a negative extent, hence the floor of 0.
    const Vec2i corner(glm::round(pass.viewport.min() * Vec2(size)));
    const Vec2i extent = glm::max(Vec2i(glm::round(pass.viewport.max() * Vec2(size))) - corner, 0);
    if (all) {
        glViewport(corner.x, corner.y, extent.x, extent.y);
    }
    glScissor(corner.x, corner.y, extent.x, extent.y);
    // Switched both ways, as this also takes back the test that a step's own scissor turned on.
    switchFeature(GL_SCISSOR_TEST, extent != size);
}

bool clearsWholeScreen(const Picture::Pass& pass) {
    return pass.clearColor && pass.viewport == Rect{0.0f, 0.0f, 1.0f, 1.0f};
}

/// The first step that paints a batch after the picture's cut; all of them without a cut.
std::size_t stepAtCut(const Picture& picture, const DrawPlan& plan) {
    const std::span<const DrawPlan::Step> steps = plan.steps();
    if (!picture.cut()) {
        return steps.size();
    }
    // The binary search needs the steps of all batches before the cut to come first. Steps of
    // batches 0, 0, 2 and 5 with a cut at batch 2 give 2.
    const std::size_t batch = picture.cut()->batch;
    return static_cast<std::size_t>(
        std::ranges::partition_point(
            steps, [&](const DrawPlan::Step& step) { return step.batch < batch; }) -
        steps.begin());
}

}  // namespace

Painter::Painter(std::weak_ptr<void> context) : context_(context), stream_(context) {}

void Painter::paint(const Picture& picture, GlTarget* target, Vec2i size, Mode mode,
                    DrawPlan::Kind plan) {
    plan_.make(picture, size, plan);
    paint(picture, plan_, target, size, mode);
}

void Painter::paint(const Picture& picture, const DrawPlan& plan, GlTarget* target, Vec2i size,
                    Mode mode, Part part) {
    mode_ = mode;
    const std::vector<Picture::Pass>& passes = picture.passes();
    const DrawList& list = picture.list();
    // With two filtering passes, the picture starts in scratch 0, the first filter reads that and
    // draws into scratch 1, and the second reads scratch 1 and draws into `target`.
    auto filtersLeft =
        static_cast<int>(std::ranges::count_if(passes, &Picture::Pass::filtersPicture));
    const auto bindTarget = [&] {
        GlTarget* current = filtersLeft > 0 ? &scratchTarget(filtersLeft, size) : target;
        glBindFramebuffer(GL_FRAMEBUFFER, current ? current->id() : 0);
    };
    const std::span<const DrawPlan::Step> steps = plan.steps();
    // A cut picture has no filters, so the whole of each part goes to the target.
    const Picture::Cut cut =
        part == Part::Whole ? Picture::Cut{.pass = passes.size()} : picture.cut().value();
    const std::size_t cutStep = stepAtCut(picture, plan);
    std::size_t step = part == Part::AfterCut ? cutStep : 0;
    const std::size_t lastStep = part == Part::BeforeCut ? cutStep : steps.size();
    // The pass that the cut falls in belongs to both parts. With three passes and the cut in pass
    // 1, the part before takes passes 0 and 1, the part after 1 and 2.
    const std::size_t firstPass = part == Part::AfterCut ? cut.pass : 0;
    const std::size_t passEnd =
        part == Part::BeforeCut ? std::min(cut.pass + 1, passes.size()) : passes.size();

    // Counting, colours are not painted.
    const Vec4* shade = plan.shade() && mode == Mode::Colors ? &plan.shade()->color : nullptr;
    // The steps' `firstIndex` counts into these indices, so they must come from the same plan.
    stream_.upload(list.vertices(), plan.indices());
    bindTarget();
    // Unless the first pass clears the whole picture's colour, what the target held before would
    // show. After a cut, this would wipe out the first part.
    if (part != Part::AfterCut && (passes.empty() || !clearsWholeScreen(passes.front()))) {
        beginPass({.clearColor = shadedClear(Color::black(), shade), .clearDepth = true}, size);
    }
    for (std::size_t passIndex = firstPass; passIndex < passEnd; ++passIndex) {
        const Picture::Pass& pass = passes[passIndex];
        GlTexture* filtered = nullptr;
        if (pass.filtersPicture) {
            // The count drops between the two uses, so the target bound next is never the one
            // being sampled.
            filtered = &scratchTarget(filtersLeft--, size).color();
            bindTarget();
        }
        if (part == Part::AfterCut && passIndex == cut.pass) {
            resumePass(pass, size);
        } else if (shade && passIndex < plan.shade()->passes) {
            // A clear runs no shader, so the shade must be folded into its colour instead.
            Picture::Pass shaded = pass;
            shaded.clearColor = shadedClear(pass.clearColor, shade);
            beginPass(shaded, size);
        } else {
            beginPass(pass, size);
        }
        // Forgotten at each pass, since the view and the filtered picture may differ even for the
        // same batch.
        std::optional<std::pair<std::size_t, bool>> batch;
        bool drawable = false;
        // `step` runs on from pass to pass. With pass ends 4 and 9 and a cut at step 6, the part
        // before draws 0 to 5 and the part after 6 to 8.
        for (const std::size_t end = std::min(plan.passEnds()[passIndex], lastStep); step < end;
             ++step) {
            const std::pair now(steps[step].batch, shade && steps[step].shaded);
            if (batch != now) {
                batch = now;
                drawable = startBatch(list.batches()[now.first], pass.viewProjection, filtered,
                                      now.second ? shade : nullptr);
            }
            if (drawable) {
                drawStep(steps[step], pass, size);
            }
        }
    }
}

bool Painter::testsDepthAfterCut(const Picture& picture, const DrawPlan& plan) {
    const std::optional<Picture::Cut>& cut = picture.cut();
    if (!cut || cut->pass >= picture.passes().size()) {
        return false;
    }
    // Only the rest of the pass that the cut falls in: the passes after it clear the depth or
    // keep what that pass has left.
    const std::span<const DrawPlan::Step> steps = plan.steps();
    std::size_t end = plan.passEnds()[cut->pass];
    // With pass ends 5, 8 and 12, a cut at step 3 in the first pass and a third pass that clears
    // the depth, steps 3 to 7 are looked at.
    for (std::size_t pass = cut->pass + 1;
         pass < picture.passes().size() && !picture.passes()[pass].clearDepth; ++pass) {
        end = plan.passEnds()[pass];
    }
    return std::any_of(steps.begin() + static_cast<std::ptrdiff_t>(stepAtCut(picture, plan)),
                       steps.begin() + static_cast<std::ptrdiff_t>(end),
                       [](const DrawPlan::Step& step) { return step.depthTest; });
}

void Painter::finish() {
    glFinish();
}

void Painter::flush() {
    glFlush();
}

GlTarget& Painter::scratchTarget(int filtersLeft, Vec2i size) {
    // Successive counts differ by one, so they fall on different targets. A change of size
    // replaces the target, and references to the old one end with it.
    std::unique_ptr<GlTarget>& scratch = scratch_[filtersLeft % scratch_.size()];
    if (!scratch || scratch->size() != size) {
        scratch = std::make_unique<GlTarget>(context_, size);
    }
    return *scratch;
}

void Painter::beginPass(const Picture::Pass& pass, Vec2i size) const {
    // The scissor must be set before clearing: glClear ignores the viewport but keeps within the
    // scissor.
    useViewport(pass, size, true);
    glDisable(GL_DITHER);
    glDepthFunc(GL_LEQUAL);
    // Counts must start from zero, whatever colour the pass clears to. A pass without a clearing
    // colour keeps the counts so far.
    const bool countsFromZero = mode_ != Mode::Colors && pass.clearColor;
    clearBuffers(countsFromZero ? Color::black() : pass.clearColor, pass.clearDepth);
}

void Painter::resumePass(const Picture::Pass& pass, Vec2i size) const {
    useViewport(pass, size, true);
    glDisable(GL_DITHER);
    glDepthFunc(GL_LEQUAL);
}

bool Painter::startBatch(const DrawList::Batch& batch, const Mat4& viewProjection,
                         GlTexture* filtered, const Vec4* shade) {
    Texture* texture = batch.paint.texture;
    auto variant = texture || filtered ? Shader::Variant::Textured : Shader::Variant::Untextured;
    if (shade) {
        variant = texture || filtered ? Shader::Variant::ShadedTextured
                                      : Shader::Variant::ShadedUntextured;
    }
    // A filtering batch keeps its ordinary variant while counting too, as it samples the scratch
    // picture that holds the counts so far.
    if (mode_ != Mode::Colors && !filtered) {
        // Rasterised and passing fragments share a shader; only the depth test in `drawStep` tells
        // them apart.
        if (mode_ != Mode::CountChanging) {
            variant = Shader::Variant::CountingLayers;
        } else {
            variant = texture ? Shader::Variant::CountingChanges
                              : Shader::Variant::CountingChangesUntextured;
        }
    }
    const GlProgram* program = batch.shader->onDevice(variant);
    if (!program) {
        return false;
    }
    program->use();
    // Otherwise `drawStep` would bind the texture of the batch before over this one's.
    mipmapped_ = {};
    if (filtered) {
        filtered->bind(0, {});
    } else if (texture) {
        GlTexture& device = texture->onDevice();
        const GlTexture::Sampling sampling{texture->repeat, texture->smooth, texture->mipmaps};
        // Each step binds it as it needs. Where the texture is magnified with another filter than
        // it is minified, the device must reckon the level of detail in any case.
        if (sampling.mipmaps && sampling.smooth) {
            // A 1024 picture held at 512 gives 0.5, so 2 picture texels to a pixel are 1 on the
            // device. The larger ratio is taken, so that the axis shrunk least decides.
            const Vec2 shrinking = Vec2(device.size()) / Vec2(texture->pictureSize());
            mipmapped_ = {&device, sampling, std::max(shrinking.x, shrinking.y)};
        } else {
            device.bind(0, sampling);
        }
    }
    setUniforms(*program, batch, viewProjection, shade);
    setState(batch.shader->source());
    return true;
}

void Painter::drawStep(const DrawPlan::Step& step, const Picture::Pass& pass, Vec2i size) {
    if (mipmapped_.texture) {
        GlTexture::Sampling sampling = mipmapped_.sampling;
        sampling.firstMipmapOnly =
            step.texelsPerPixel * mipmapped_.shrinking <= DrawPlan::firstMipmapTexels;
        mipmapped_.texture->bind(0, sampling);
    }
    // Without the test, hidden fragments are counted too, and GL writes no depth either.
    switchFeature(GL_DEPTH_TEST, step.depthTest && mode_ != Mode::CountRasterised);
    if (step.scissor) {
        glEnable(GL_SCISSOR_TEST);
        glScissor(step.scissor->x, step.scissor->y, step.scissor->width, step.scissor->height);
    }
    // With an index buffer bound, the pointer is an offset in bytes: first index 6 gives 24.
    glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(step.indexCount), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(step.firstIndex * sizeof(std::uint32_t)));
    if (step.scissor) {
        // Gives the next step the pass's scissor again; the viewport itself has not changed.
        useViewport(pass, size, false);
    }
}

void Painter::setState(const ShaderSource& source) const {
    glDepthMask(source.depthWrite);
    // Batches that keep the colour still have to write when all rasterised or passing fragments
    // are counted.
    const GLboolean colors = source.blend != Blend::KeepColor || mode_ == Mode::CountRasterised ||
                             mode_ == Mode::CountPassing;
    glColorMask(colors, colors, colors, colors);
    switchFeature(GL_BLEND, source.blend != Blend::Replace || mode_ != Mode::Colors);
    if (mode_ != Mode::Colors) {
        // Plain addition, so that each fragment adds to the count already there.
        glBlendFunc(GL_ONE, GL_ONE);
    } else {
        // Sources are premultiplied: 0.25 at alpha 0.5 over 0.8 gives 0.25 + 0.4 = 0.65.
        // Multiplying, an opaque 0.5 over 0.8 gives 0.4.
        glBlendFunc(source.blend == Blend::Multiply ? GL_DST_COLOR : GL_ONE,
                    GL_ONE_MINUS_SRC_ALPHA);
    }
}

}  // namespace engine::backend
