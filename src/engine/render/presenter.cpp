#include "engine/render/presenter.hpp"

#include "engine/input/input.hpp"
#include "engine/render/backend/device.hpp"
#include "engine/render/large_textures.hpp"
#include "engine/render/texture_detail.hpp"
#include "engine/render/texture_loading.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/runtime/time.hpp"

namespace engine {

Presenter::Presenter() {
    onPhase(Phase::Present, [] { shared<Presenter>().present(); });
}

const Picture& Presenter::lastPicture() {
    picture_.compose(shared<Culling>().views(), lastRequests_, stillBelow);
    return picture_;
}

Image Presenter::paintLastFrame(Vec2i size, backend::Painter::Mode mode, DrawPlan::Kind plan) {
    backend::GlTarget& target = targetOfSize(size);
    const Picture& picture = lastPicture();
    // A picture that is kept must not wait for detail.
    askForDetail(picture, size);
    shared<TextureLoading>().sendFinerCopies(true);
    painter().paint(picture, &target, size, mode, plan);
    return target.read();
}

void Presenter::repaintLastFrame(DrawPlan::Kind plan) {
    const Vec2i size = shared<backend::Device>().size();
    painter().paint(lastPicture(), &targetOfSize(size), size, backend::Painter::Mode::Colors, plan);
    backend::Painter::finish();
}

std::optional<Image> Presenter::paintLastFrameOverKept(backend::Painter::Mode mode) {
    const Vec2i size = shared<backend::Device>().size();
    backend::GlTarget& target = targetOfSize(size);
    const Picture& picture = lastPicture();
    DrawPlan plan;
    plan.make(picture, size, DrawPlan::Kind::Sparing);
    if (!kept_.paintOver(painter(), picture, plan, target, size, mode)) {
        return std::nullopt;
    }
    return target.read();
}

void Presenter::present() {
    // The lists swap, so that each frame reuses the room of the one before last.
    std::swap(lastRequests_, requests);
    requests.meshes.clear();
    requests.overlays.clear();
    requests.foldShade = false;
    Culling& culling = shared<Culling>();
    const std::vector<Renderer*> newcomers = culling.takeNewcomers();
    if (launchOptions().display == Display::None) {
        return;
    }
    const backend::Device& device = shared<backend::Device>();
    backend::Window* window = device.visibleWindow();
    const bool shown = window && !window->isMinimized();
    // For the loop's wait after this frame.
    setFramesShortestTime(window ? shortestFrameFor(framePace(), input::hasFocus(),
                                                    window->refreshPeriod(), window->pacesSwaps())
                                 : 0.0);
    const Picture* picture =
        shown || launchOptions().display == Display::Offscreen ? &lastPicture() : nullptr;
    TextureLoading& loading = shared<TextureLoading>();
    // Before new textures go to the device, so that each goes once, as finely as it is drawn.
    if (picture) {
        askForDetail(*picture, device.size());
    }
    loading.sendExpected();
    shared<LargeTextures>().prepare(newcomers, culling.running());
    loading.forgetUnsent();
    loading.sendFinerCopies(false);
    loading.giveBackMemory();

    if (shown) {
        show(*picture, *window);
    } else {
        pacing_.skipFrame();
        if (picture) {
            windowPlan_.make(*picture, device.size(), DrawPlan::Kind::Sparing);
            kept_.paint(painter(), *picture, windowPlan_, &targetOfSize(device.size()),
                        device.size());
            backend::Painter::finish();
        }
    }
}

void Presenter::show(const Picture& picture, backend::Window& window) {
    const Vec2i size = shared<backend::Device>().size();
    const double refresh = window.pacesSwaps() ? window.refreshPeriod() : 0.0;
    const FramePacing::Showing showing =
        pacing_.nextFrame(time::unscaledDelta(), {shortestFrameTime(), refresh, loopWait()}, size);
    // Planned before the frame before is shown, while the rasteriser may still be drawing it.
    windowPlan_.make(picture, size, DrawPlan::Kind::Sparing);
    if (showing.before) {
        window.present();
    } else if (showing.dropped && size != paintedSize_) {
        // Else the window's buffers may keep the size it was drawn at.
        window.discard();
    }
    kept_.paint(painter(), picture, windowPlan_, nullptr, size);
    paintedSize_ = size;
    if (showing.atOnce) {
        window.present();
    } else {
        // Set going, to be shown after the next frame's logic, which runs while it is drawn.
        backend::Painter::flush();
    }
}

backend::Painter& Presenter::painter() {
    if (!painter_) {
        painter_ = std::make_unique<backend::Painter>(shared<backend::Device>().context());
    }
    return *painter_;
}

backend::GlTarget& Presenter::targetOfSize(Vec2i size) {
    if (!target_ || target_->size() != size) {
        target_ = std::make_unique<backend::GlTarget>(shared<backend::Device>().context(), size);
    }
    return *target_;
}

ENGINE_START_WITH_RUNTIME(Presenter);

}  // namespace engine
