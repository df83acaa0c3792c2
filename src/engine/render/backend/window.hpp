#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine::backend {

/// A second context that shares the window's textures, for a thread of its own to make them in.
///
/// It draws into a hidden window of one pixel, which never shows or takes the focus: a context can
/// be made current on another thread only with a surface of its own. Made and destroyed on the
/// main thread, it is current on at most one other thread in between.
class SharedContext {
public:
    SharedContext(const SharedContext&) = delete;
    SharedContext& operator=(const SharedContext&) = delete;
    /// Once no thread has it current.
    ~SharedContext();

    /// On the thread that is to use it. Answers false when the driver refuses.
    bool makeCurrent();
    /// Before that thread ends.
    void release();

private:
    friend class Window;
    SharedContext() = default;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
};

/// An SDL window with a current OpenGL ES 3.0 context.
class Window {
public:
    struct Settings {
        std::string title;
        glm::ivec2 size{1280, 720};
        bool fullscreen = false;
        bool offscreen = false;  ///< Draws into memory; needs no display.
    };

    /// Throws `std::runtime_error` when there is no display or no suitable context.
    explicit Window(const Settings& settings);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// Expires with the context, and with it everything that was made in it.
    std::weak_ptr<void> context() const { return context_; }

    /// Null, after logging why, when the driver cannot make one. Needs this window's context
    /// current on the calling thread, and leaves it so.
    std::unique_ptr<SharedContext> shareContext();

    /// In pixels, which on a dense display are more than the window's points.
    glm::ivec2 pixelSize() const;
    bool isMinimized() const;
    /// In seconds, between two refreshes of the window's display; 0 when it does not tell.
    double refreshPeriod() const;
    /// Whether each swap waits for the display's refresh; not under a virtual display, nor where
    /// the driver refuses.
    bool pacesSwaps() const { return pacedSwaps_; }
    /// 0 when the display does not tell.
    float dpi() const;

    void setSize(glm::ivec2 points);
    void setFullscreen(bool fullscreen);
    /// Shows what was drawn, once the frame before it is finished.
    void present();
    /// Forgets what was drawn and not shown, so that the next frame is drawn afresh into buffers
    /// of the window's present size.
    void discard();

private:
    void close();

    SDL_Window* window_ = nullptr;
    std::shared_ptr<void> context_;
    void* lastFrame_ = nullptr;
    bool pacedSwaps_ = false;
    /// Hidden, made on first use by `discard`.
    SDL_Window* spare_ = nullptr;
};

}  // namespace engine::backend
