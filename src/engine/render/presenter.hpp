#pragma once

#include "engine/render/backend/painter.hpp"

namespace engine {

/// Draws each frame to the display, and keeps enough of it to draw it again for a capture.
class Presenter {
public:
    /// What has been asked for since the last frame was drawn.
    FrameRequests requests;

    Presenter();

    /// The last frame, composed afresh.
    const Picture& lastPicture();
    Image paintLastFrame(Vec2i size, backend::Painter::Mode mode, DrawPlan::Kind plan);

private:
    void present();
    backend::Painter& painter();
    backend::GlTarget& targetOfSize(Vec2i size);

    FrameRequests lastRequests_;
    Picture picture_;
    std::unique_ptr<backend::Painter> painter_;
    std::unique_ptr<backend::GlTarget> target_;
};

}  // namespace engine
