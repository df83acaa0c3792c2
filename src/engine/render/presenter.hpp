#pragma once

#include "engine/render/backend/painter.hpp"
#include "engine/render/frame_pacing.hpp"
#include "engine/render/kept_picture.hpp"

namespace engine {

namespace backend {
class Window;
}

/// Draws each frame to the display, and keeps enough of it to draw it again for a capture.
class Presenter {
public:
    /// What has been asked for since the last frame was drawn.
    FrameRequests requests;
    /// What the cameras draw below this sorting order stands still: see `screen::keepStillBelow`.
    std::optional<int> stillBelow;

    Presenter();

    /// The last frame, composed afresh.
    const Picture& lastPicture();
    Image paintLastFrame(Vec2i size, backend::Painter::Mode mode, DrawPlan::Kind plan);
    /// The same without reading it back, once it has really been drawn.
    void repaintLastFrame(DrawPlan::Kind plan);
    /// The last frame painted over the part of it that stands still, kept first where it is not
    /// yet, as the frames are, at the screen's size; none while nothing stands still.
    std::optional<Image> paintLastFrameOverKept(backend::Painter::Mode mode);
    /// The last frame shown, or drawn off the screen, was painted over the kept part.
    bool lastFrameWasOverKept() const { return kept_.lastWasOver(); }

private:
    void present();
    void show(const Picture& picture, backend::Window& window);
    backend::Painter& painter();
    backend::GlTarget& targetOfSize(Vec2i size);

    FrameRequests lastRequests_;
    Picture picture_;
    std::unique_ptr<backend::Painter> painter_;
    std::unique_ptr<backend::GlTarget> target_;
    /// How the frame for the window is drawn, planned before the frame before it is shown.
    DrawPlan windowPlan_;
    KeptPicture kept_;
    FramePacing pacing_;
    /// Of the last frame drawn into the window.
    Vec2i paintedSize_{0, 0};
};

}  // namespace engine
