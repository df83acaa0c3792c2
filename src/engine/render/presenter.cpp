#include "engine/render/presenter.hpp"

#include "engine/render/backend/device.hpp"
#include "engine/render/large_textures.hpp"
#include "engine/render/texture_detail.hpp"
#include "engine/render/texture_loading.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine {

Presenter::Presenter() {
    onPhase(Phase::Present, [] { shared<Presenter>().present(); });
}

const Picture& Presenter::lastPicture() {
    picture_.compose(shared<Culling>().views(), lastRequests_);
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

void Presenter::present() {
    // The lists swap, so that each frame reuses the room of the one before last.
    std::swap(lastRequests_, requests);
    requests.meshes.clear();
    requests.overlays.clear();
    Culling& culling = shared<Culling>();
    const std::vector<Renderer*> newcomers = culling.takeNewcomers();
    if (launchOptions().display == Display::None) {
        return;
    }
    const backend::Device& device = shared<backend::Device>();
    backend::Window* window = device.visibleWindow();
    const bool shown = window && !window->isMinimized();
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

    // The frame before is shown now, after this one's logic and plan, which were made while the
    // rasteriser finished it; and this one is set going before the next frame's logic.
    if (shown) {
        windowPlan_.make(*picture, device.size(), DrawPlan::Kind::Sparing);
    }
    if (unshown_ && window) {
        window->present();
    }
    unshown_ = false;
    if (shown) {
        painter().paint(*picture, windowPlan_, nullptr, device.size());
        backend::Painter::flush();
        unshown_ = true;
    } else if (picture) {
        painter().paint(*picture, &targetOfSize(device.size()), device.size());
        backend::Painter::finish();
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
