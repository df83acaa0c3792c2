/*
 * Saves drawing the still part of a picture anew each frame: what comes before the picture's cut
 * is drawn once into a target of its own, and the rest is drawn over a copy of it. Each frame
 * `sign` writes down what the still part is drawn from, and the kept target serves while those
 * bytes stay equal. `paint` keeps a part only when two calls running have the same signature,
 * while `paintOver` keeps it at once. A picture without a cut is painted whole.
 */
#include "engine/render/kept_picture.hpp"

#include <type_traits>

#include "engine/render/backend/device.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/time.hpp"

namespace engine {
namespace {

using backend::Painter;

/// Of plain values, whose bytes are all they are; GLM's count, though it gives them copy
/// constructors.
template <class T>
void put(std::vector<std::byte>& into, const T& value) {
    static_assert(std::is_standard_layout_v<T>);
    const std::span<const std::byte> bytes = std::as_bytes(std::span(&value, 1));
    into.insert(into.end(), bytes.begin(), bytes.end());
}

// The count goes first, so that neighbouring lists cannot run together: the names "ab" and "c"
// give 2ab1c, but "a" and "bc" give 1a2bc.
template <class T>
void putAll(std::vector<std::byte>& into, std::span<const T> values) {
    static_assert(std::is_standard_layout_v<T>);
    put(into, values.size());
    const std::span<const std::byte> bytes = std::as_bytes(values);
    into.insert(into.end(), bytes.begin(), bytes.end());
}

void putValues(std::vector<std::byte>& into, const ShaderValues& values) {
    put(into, values.all().size());
    for (const auto& [name, value] : values.all()) {
        putAll(into, std::span(name.data(), name.size()));
        put(into, value);
    }
}

/// Whether a shader's own text reads the game's time, so that its pixels move while that runs.
bool readsTime(const Shader* shader) {
    if (!shader) {
        return false;
    }
    // A plain search of the text, so a longer name that contains `u_time` counts as well; that
    // costs at most a needless redraw.
    const ShaderSource& source = shader->source();
    return source.vertexStage.find("u_time") != std::string::npos ||
           source.fragmentStage.find("u_time") != std::string::npos;
}

}  // namespace

void KeptPicture::paint(Painter& painter, const Picture& picture, const DrawPlan& plan,
                        backend::GlTarget* target, Vec2i size) {
    lastWasOver_ = false;
    if (!picture.cut()) {
        forget();
        painter.paint(picture, plan, target, size);
        return;
    }
    sign(picture, size, signature_);
    if (!valid_ || signature_ != keptSignature_) {
        valid_ = false;
        // A part seen for the first time is painted whole, as one that changes each frame would
        // gain nothing from being kept. For signatures A, A, A, B the first call paints whole, the
        // second keeps, the third reuses and the fourth paints whole again.
        if (signature_ != lastSignature_) {
            std::swap(signature_, lastSignature_);
            painter.paint(picture, plan, target, size);
            return;
        }
        keep(painter, picture, size);
    }
    paintKept(painter, picture, plan, target, size, Mode::Colors);
    lastWasOver_ = true;
}

// Answers false, with nothing drawn, for a picture without a cut.
bool KeptPicture::paintOver(Painter& painter, const Picture& picture, const DrawPlan& plan,
                            backend::GlTarget& target, Vec2i size, Mode mode) {
    if (!picture.cut()) {
        return false;
    }
    sign(picture, size, signature_);
    if (!valid_ || signature_ != keptSignature_) {
        keep(painter, picture, size);
        // Keeps `lastSignature_` the latest one seen, or `paint` could take an older one for the
        // call just before.
        lastSignature_ = keptSignature_;
    }
    paintKept(painter, picture, plan, &target, size, mode);
    return true;
}

// Signatures are never empty once written, so after this a picture with a cut is again painted
// whole once before `paint` keeps it.
void KeptPicture::forget() {
    kept_.reset();
    work_.reset();
    valid_ = false;
    keptSignature_.clear();
    lastSignature_.clear();
}

void KeptPicture::keep(Painter& painter, const Picture& picture, Vec2i size) {
    // Whole beneath what is drawn over it, which may move on while it is kept.
    keptPlan_.make(picture, size, DrawPlan::Kind::Sparing, DrawPlan::Covering::BeforeCut);
    painter.paint(picture, keptPlan_, &targetOf(kept_, size), size, Mode::Colors,
                  Painter::Part::BeforeCut);
    // Swapped rather than copied, which reuses both buffers; `signature_` then holds stale bytes
    // until the next `sign`.
    std::swap(keptSignature_, signature_);
    valid_ = true;
}

void KeptPicture::paintKept(Painter& painter, const Picture& picture, const DrawPlan& plan,
                            backend::GlTarget* target, Vec2i size, Mode mode) {
    const bool depth = mode != Mode::CountRasterised && Painter::testsDepthAfterCut(picture, plan);
    if (mode != Mode::Colors) {
        // What is counted starts at 0 in each pixel, over the depth kept.
        target->clearColors();
        if (depth) {
            kept_->copyTo(target, false, true);
        }
        painter.paint(picture, plan, target, size, mode, Painter::Part::AfterCut);
    } else if (depth) {
        // Drawn on a copy, as drawing into `kept_` itself would leave this frame's moving part in
        // it for the next. Only the colours go on to the target.
        backend::GlTarget& work = targetOf(work_, size);
        kept_->copyTo(&work, true, true);
        painter.paint(picture, plan, &work, size, mode, Painter::Part::AfterCut);
        work.copyTo(target, true, false);
    } else {
        // Nothing after the cut tests depth here, so the colours are enough and the work target is
        // not needed.
        kept_->copyTo(target, true, false);
        painter.paint(picture, plan, target, size, mode, Painter::Part::AfterCut);
    }
}

// Needs a picture with a cut. The cut itself is signed, so moving it also makes a new signature,
// and its batch count tells how many batches follow.
void KeptPicture::sign(const Picture& picture, Vec2i size, std::vector<std::byte>& into) {
    into.clear();
    const Picture::Cut& cut = *picture.cut();
    put(into, size);
    put(into, cut);
    put(into, picture.foldsShade());
    const std::vector<Picture::Pass>& passes = picture.passes();
    // Up to and including the cut's own pass, as batches before the cut may belong to it: for a
    // cut in pass 1, passes 0 and 1 are signed.
    for (std::size_t pass = 0; pass <= cut.pass && pass < passes.size(); ++pass) {
        const Picture::Pass& kept = passes[pass];
        put(into, kept.viewProjection);
        put(into, kept.viewport);
        // Signed apart from the colour, or a pass that clears nothing would look like one that
        // clears to the default colour.
        put(into, kept.clearColor.has_value());
        put(into, kept.clearColor.value_or(Color()));
        put(into, kept.clearDepth);
    }
    const DrawList& list = picture.list();
    // The game's time only where a shader reads it: a menu's clock may run on over a still scene.
    bool timed = false;
    for (const DrawList::Batch& batch : list.batches().first(cut.batch)) {
        timed = timed || readsTime(batch.shader);
        put(into, batch.shader);
        put(into, batch.model);
        put(into, batch.firstIndex);
        put(into, batch.indexCount);
        const Material& material = *batch.paint.material;
        // The address alone would miss a material edited in place, so its values follow.
        put(into, &material);
        put(into, material.color);
        put(into, material.textureScale);
        put(into, material.textureOffset);
        putValues(into, material.values);
        put(into, batch.paint.values != nullptr);
        if (batch.paint.values) {
            putValues(into, *batch.paint.values);
        }
        const Texture* texture = batch.paint.texture;
        put(into, texture);
        // The version stands in for the pixels, which are not read here.
        if (texture) {
            put(into, texture->version());
            put(into, std::array{texture->repeat, texture->smooth, texture->mipmaps});
        }
    }
    // While a shader reads a running clock this differs each frame, so `paint` does not reuse the
    // part.
    put(into, timed ? time::now() : 0.0f);
    putAll(into, list.vertices().first(cut.vertex));
    putAll(into, list.indices().first(cut.index));
}

// A target of another size is replaced and its contents are lost. That cannot befall a valid
// `kept_` in use, as the size is part of the signature.
backend::GlTarget& KeptPicture::targetOf(std::unique_ptr<backend::GlTarget>& held, Vec2i size) {
    if (!held || held->size() != size) {
        held = std::make_unique<backend::GlTarget>(shared<backend::Device>().context(), size);
    }
    return *held;
}

}  // namespace engine
