#include "engine/render/backend/window.hpp"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <stdexcept>

#include "engine/render/backend/display_failure.hpp"
#include "engine/render/backend/gl_objects.hpp"
#include "engine/runtime/log.hpp"

namespace engine::backend {
namespace {

void requestContextKind() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
}

/// Finding no display, SDL takes a driver that shows nothing, and calls that a success.
bool fellBackToNoDisplay() {
    const std::string_view driver = SDL_GetCurrentVideoDriver();
    return (driver == "offscreen" || driver == "dummy") && !SDL_GetHint(SDL_HINT_VIDEODRIVER);
}

}  // namespace

Window::Window(const Settings& settings) {
    SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, settings.offscreen ? "offscreen" : nullptr,
                            settings.offscreen ? SDL_HINT_OVERRIDE : SDL_HINT_DEFAULT);
    const bool started = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
    if (!started) {
        throw std::runtime_error(std::string("no video: ") + SDL_GetError());
    }
    if (!settings.offscreen && fellBackToNoDisplay()) {
        close();
        throw std::runtime_error("there is no display to open a window on");
    }
    requestContextKind();
    const Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI |
                         (settings.fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
    window_ = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                               SDL_WINDOWPOS_CENTERED, settings.size.x, settings.size.y, flags);
    SDL_GLContext context = window_ ? SDL_GL_CreateContext(window_) : nullptr;
    if (!context) {
        const std::string reason = SDL_GetError();
        close();
        throw std::runtime_error("no OpenGL ES 3.0 window: " + reason);
    }
    context_.reset(context, SDL_GL_DeleteContext);
    if (!settings.offscreen) {
        endInGoodOrderWhenTheDisplayFails(window_);
    }
    pacedSwaps_ = !settings.offscreen && SDL_GL_SetSwapInterval(1) == 0;
}

Window::~Window() {
    close();
}

void Window::close() {
    if (lastFrame_) {
        glDeleteSync(static_cast<GLsync>(lastFrame_));
        lastFrame_ = nullptr;
    }
    context_.reset();
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    if (spare_) {
        SDL_DestroyWindow(spare_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::unique_ptr<SharedContext> Window::shareContext() {
    // The video subsystem must outlive the hidden window, whichever of the two closes first.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        log::warning("no second GL context: {}", SDL_GetError());
        return nullptr;
    }
    std::unique_ptr<SharedContext> shared(new SharedContext());
    // Never shown, so it is never mapped, and neither appears nor takes the focus.
    shared->window_ = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                       SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (shared->window_) {
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 1);
        shared->context_ = SDL_GL_CreateContext(shared->window_);
        SDL_GL_SetAttribute(SDL_GL_SHARE_WITH_CURRENT_CONTEXT, 0);
    }
    const std::string reason = shared->context_ ? "" : SDL_GetError();
    // Making a context makes it current.
    if (SDL_GL_MakeCurrent(window_, context_.get()) != 0) {
        log::error("the window's GL context cannot be made current again: {}", SDL_GetError());
    }
    if (!shared->context_) {
        log::warning("no second GL context: {}", reason);
        return nullptr;
    }
    return shared;
}

SharedContext::~SharedContext() {
    if (context_) {
        SDL_GL_DeleteContext(context_);
    }
    if (window_) {
        SDL_DestroyWindow(window_);
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool SharedContext::makeCurrent() {
    // SDL may answer success without making anything current, so the context is asked as well.
    return SDL_GL_MakeCurrent(window_, context_) == 0 && SDL_GL_GetCurrentContext() == context_ &&
           glGetString(GL_VERSION) != nullptr;
}

void SharedContext::release() {
    SDL_GL_MakeCurrent(nullptr, nullptr);
    // SDL frees what it keeps for a thread only when it made the thread itself.
    SDL_TLSCleanup();
}

glm::ivec2 Window::pixelSize() const {
    glm::ivec2 size{};
    SDL_GL_GetDrawableSize(window_, &size.x, &size.y);
    return size;
}

bool Window::isMinimized() const {
    return (SDL_GetWindowFlags(window_) & SDL_WINDOW_MINIMIZED) != 0;
}

double Window::refreshPeriod() const {
    SDL_DisplayMode mode{};
    const int display = SDL_GetWindowDisplayIndex(window_);
    if (display < 0 || SDL_GetCurrentDisplayMode(display, &mode) != 0 || mode.refresh_rate <= 0) {
        return 0.0;
    }
    return 1.0 / mode.refresh_rate;
}

float Window::dpi() const {
    float diagonal = 0;
    const int display = SDL_GetWindowDisplayIndex(window_);
    return SDL_GetDisplayDPI(display, &diagonal, nullptr, nullptr) == 0 ? diagonal : 0;
}

void Window::setSize(glm::ivec2 points) {
    SDL_SetWindowSize(window_, points.x, points.y);
}

void Window::setFullscreen(bool fullscreen) {
    SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
}

void Window::present() {
    SDL_GL_SwapWindow(window_);
    // Without a display the swap returns at once, and frames that the software rasteriser has not
    // caught up with would pile up in memory: half a gigabyte in a few seconds of a level.
    if (lastFrame_) {
        glClientWaitSync(static_cast<GLsync>(lastFrame_), GL_SYNC_FLUSH_COMMANDS_BIT,
                         longestFenceWait);
        glDeleteSync(static_cast<GLsync>(lastFrame_));
    }
    lastFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
}

void Window::discard() {
    // A resized window's buffers take its new size when the driver looks at the window again: at
    // a swap, or when the context is bound to it, but not when it is bound anew where it already
    // was. So a frame drawn after a resize, with no swap since the frame before, would go into
    // buffers of the old size, unless the context visits another surface first.
    if (!spare_) {
        spare_ = SDL_CreateWindow("", SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, 1, 1,
                                  SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    }
    if (spare_ && SDL_GL_MakeCurrent(spare_, context_.get()) != 0) {
        log::warning("the window's GL context cannot be bound elsewhere: {}", SDL_GetError());
    }
    if (SDL_GL_MakeCurrent(window_, context_.get()) != 0) {
        log::error("the window's GL context cannot be made current again: {}", SDL_GetError());
    }
}

}  // namespace engine::backend
