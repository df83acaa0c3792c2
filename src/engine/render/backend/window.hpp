#pragma once

#include <memory>
#include <string>

#include <glm/vec2.hpp>

struct SDL_Window;

namespace engine::backend {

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

    /// In pixels, which on a dense display are more than the window's points.
    glm::ivec2 pixelSize() const;
    bool isMinimized() const;
    /// 0 when the display does not tell.
    float dpi() const;

    void setSize(glm::ivec2 points);
    void setFullscreen(bool fullscreen);
    /// Shows what was drawn, once the frame before it is finished.
    void present();

private:
    void close();

    SDL_Window* window_ = nullptr;
    std::shared_ptr<void> context_;
    void* lastFrame_ = nullptr;
};

}  // namespace engine::backend
