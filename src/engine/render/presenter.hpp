#pragma once

#include "engine/render/backend/painter.hpp"
#include "engine/render/frame_pacing.hpp"

namespace engine {

namespace backend {
class Window;
}

/// Draws each frame to the display, and keeps enough of it to draw it again for a capture.
class Presenter {
public:
    /// What has been asked for since the last frame was drawn.
    FrameRequests requests;

    Presenter();

    /// The last frame, composed afresh.
    const Picture& lastPicture();
    Image paintLastFrame(Vec2i size, backend::Painter::Mode mode, DrawPlan::Kind plan);
    /// The same without reading it back, once it has really been drawn.
    void repaintLastFrame(DrawPlan::Kind plan);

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
    FramePacing pacing_;
    /// Of the last frame drawn into the window.
    Vec2i paintedSize_{0, 0};
};

}  // namespace engine
