/*
 * Holds the screen size and opens the window or off-screen context behind it. A shown window
 * decides the size, which is read back in the input phase; otherwise `setSize` decides it
 * directly.
 */
#include "engine/render/backend/device.hpp"

#include "engine/core.hpp"
#include "engine/runtime/runtime.hpp"

namespace engine::backend {

Device::Device() {
    const LaunchOptions& options = launchOptions();
    size_ = glm::max(options.windowSize, Vec2i(1));
    if (options.display == Display::Window) {
        window_ = std::make_unique<Window>(
            Window::Settings{options.productName, size_, options.fullscreen});
        followWindowSize();
        onPhase(Phase::Input, [] { shared<Device>().followWindowSize(); });
    } else if (options.display == Display::Offscreen) {
        // Opened at once here; with other displays that show no window, it waits for the first
        // call of `context`.
        context();
    }
}

Window* Device::visibleWindow() const {
    return launchOptions().display == Display::Window ? window_.get() : nullptr;
}

std::weak_ptr<void> Device::context() {
    if (!window_) {
        window_ = std::make_unique<Window>(Window::Settings{
            .title = launchOptions().productName, .size = size_, .offscreen = true});
    }
    return window_->context();
}

std::unique_ptr<SharedContext> Device::shareContext() {
    return window_ ? window_->shareContext() : nullptr;
}

void Device::setSize(Vec2i size) {
    size = glm::max(size, Vec2i(1));
    if (window_) {
        window_->setSize(size);
    }
    // With a shown window `size_` keeps its old value until `followWindowSize` reads what the
    // window really became.
    if (!visibleWindow()) {
        size_ = size;
    }
}

void Device::followWindowSize() {
    // A window that is minimised, or squeezed to nothing, keeps its layout.
    if (const Vec2i size = window_->pixelSize(); size.x > 0 && size.y > 0) {
        size_ = size;
    }
}

ENGINE_START_WITH_RUNTIME(Device);

}  // namespace engine::backend
