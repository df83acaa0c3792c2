#pragma once

#include "engine/render/backend/gl_objects.hpp"
#include "engine/render/picture.hpp"

namespace engine::backend {

/// Turns a picture into GL calls.
class Painter {
public:
    enum class Mode {
        Colors,
        /// The red of each pixel comes out as the number of times that it was painted.
        CountLayers,
    };

    explicit Painter(std::weak_ptr<void> context);

    /// Into `target`, or into the window when that is null.
    void paint(const Picture& picture, GlTarget* target, Vec2i size, Mode mode = Mode::Colors);
    /// Returns once all that was asked has really been drawn.
    static void finish();

private:
    GlTarget& scratchTarget(int filtersLeft, Vec2i size);
    void beginPass(const Picture::Pass& pass, Vec2i size) const;
    void drawBatch(const DrawList::Batch& batch, const Mat4& viewProjection, GlTexture* filtered);
    void setState(const ShaderSource& source) const;

    std::weak_ptr<void> context_;
    GlStream stream_;
    std::array<std::unique_ptr<GlTarget>, 2> scratch_;
    Mode mode_ = Mode::Colors;
};

}  // namespace engine::backend
