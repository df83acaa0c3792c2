#pragma once

#include "engine/math/vector.hpp"
#include "engine/render/backend/window.hpp"

namespace engine::backend {

/// The runtime's screen: its size and settings, and the window behind it when there is one.
class Device {
public:
    Device();

    /// Null when nothing is shown to a person.
    Window* visibleWindow() const;
    bool hasContext() const { return window_ != nullptr; }
    /// Opens an off-screen one if there is none yet.
    std::weak_ptr<void> context();
    /// A second context that shares the window's, or null when there is no window or the driver
    /// refuses. Destroy it before the device.
    std::unique_ptr<SharedContext> shareContext();

    Vec2i size() const { return size_; }
    void setSize(Vec2i size);

private:
    void followWindowSize();

    std::unique_ptr<Window> window_;
    Vec2i size_;
};

}  // namespace engine::backend
