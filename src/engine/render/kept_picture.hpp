#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "engine/render/backend/painter.hpp"

namespace engine {

/// Keeps the part of a picture before its cut (`Picture::cut`), where that stands still from one
/// frame to the next, as the frozen level under a pause menu: it is drawn once into a target of
/// its own, and each frame copies it and paints only the rest over it.
///
/// It compares all that the kept part is painted from, each frame: the passes up to the cut, the
/// batches with their materials' settings and their textures' versions, the vertices and indices,
/// the game time where a shader of that part reads it, and the size. Where any of it differs, the
/// frame is painted whole; once it is the same in two frames running, that part is kept. So a
/// camera that shakes, a text in another language, a texture with finer detail or a new size is
/// never shown from an old picture, and what keeps moving costs no more than before.
class KeptPicture {
public:
    using Mode = backend::Painter::Mode;

    /// Paints a frame into the target, or into the window when that is null.
    void paint(backend::Painter& painter, const Picture& picture, const DrawPlan& plan,
               backend::GlTarget* target, Vec2i size);
    /// Paints the picture over its part before the cut, as `paint` does once that is kept,
    /// keeping it first where it is not yet, and answers true; false, painting nothing, for a
    /// picture without a cut. In the counting modes the target starts at 0 and only what is
    /// painted over counts, not the copy.
    bool paintOver(backend::Painter& painter, const Picture& picture, const DrawPlan& plan,
                   backend::GlTarget& target, Vec2i size, Mode mode);
    /// The last frame that `paint` painted was painted over the kept part.
    bool lastWasOver() const { return lastWasOver_; }
    /// Gives back the room of the kept part, until a frame is cut again.
    void forget();

private:
    void keep(backend::Painter& painter, const Picture& picture, Vec2i size);
    void paintKept(backend::Painter& painter, const Picture& picture, const DrawPlan& plan,
                   backend::GlTarget* target, Vec2i size, Mode mode);
    static void sign(const Picture& picture, Vec2i size, std::vector<std::byte>& into);
    backend::GlTarget& targetOf(std::unique_ptr<backend::GlTarget>& held, Vec2i size);

    /// Of the part kept, which leaves out only what the covers of that part hide.
    DrawPlan keptPlan_;
    std::unique_ptr<backend::GlTarget> kept_;
    /// For painting over a copy of it with its depth, which the window may not take.
    std::unique_ptr<backend::GlTarget> work_;
    bool valid_ = false;
    std::vector<std::byte> keptSignature_;
    std::vector<std::byte> lastSignature_;
    std::vector<std::byte> signature_;
    bool lastWasOver_ = false;
};

}  // namespace engine
