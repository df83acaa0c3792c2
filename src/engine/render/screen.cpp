/*
 * Passes questions about the screen to the shared `Device` and its visible window, and requests
 * for drawing to the shared `Presenter`. Captures and measurements do not look at what the window
 * shows: they have the last frame composed and painted again, and read that image. Window settings
 * have no effect while there is no visible window.
 */
#include "engine/render/screen.hpp"

#include "engine/render/backend/device.hpp"
#include "engine/render/presenter.hpp"

namespace engine::screen {
namespace {

constexpr float desktopDpi = 96.0f;
constexpr int largestCaptureScale = 4;

backend::Device& device() {
    return shared<backend::Device>();
}

void tellWindow(void (backend::Window::*setter)(bool), bool value) {
    if (backend::Window* window = device().visibleWindow()) {
        (window->*setter)(value);
    }
}

DrawPlan::Kind planOf(Drawing drawing) {
    return drawing == Drawing::Plain ? DrawPlan::Kind::Plain : DrawPlan::Kind::Sparing;
}

// The counting shaders write 1/255 for a counted fragment, so a red byte is read as the count at
// its pixel. On 100 x 100 pixels, reds that sum to 25000 give 2.5 screens; a kept picture beneath
// adds its 10000 pixels and makes that 3.5.
float screensCounted(backend::Painter::Mode mode, Drawing drawing) {
    double total = 0.0;
    std::optional<Image> overKept;
    if (drawing == Drawing::Kept) {
        overKept = shared<Presenter>().paintLastFrameOverKept(mode);
    }
    if (overKept) {
        // The copy of the kept picture, which writes every pixel once.
        total += static_cast<double>(overKept->width) * overKept->height;
    }
    // Moves the image out of `overKept`, so its size has to be added to the total before this.
    const Image counts = overKept
                             ? *std::move(overKept)
                             : shared<Presenter>().paintLastFrame(size(), mode, planOf(drawing));
    for (std::size_t red = 0; red < counts.bytes.size(); red += Image::channels) {
        total += counts.bytes[red];
    }
    return static_cast<float>(total / counts.width / counts.height);
}

}  // namespace

Vec2i size() {
    return device().size();
}

int width() {
    return size().x;
}

int height() {
    return size().y;
}

float aspect() {
    return static_cast<float>(width()) / static_cast<float>(height());
}

void setSize(Vec2i size) {
    device().setSize(size);
}

float dpi() {
    const backend::Window* window = device().visibleWindow();
    const float reported = window ? window->dpi() : 0.0f;
    // Anything but a positive density, not-a-number too, reads as none.
    return reported > 0.0f ? reported : 0.0f;
}

float dpiOrDesktop() {
    const float reported = dpi();
    return reported > 0.0f ? reported : desktopDpi;
}

void setFullscreen(bool fullscreen) {
    tellWindow(&backend::Window::setFullscreen, fullscreen);
}

bool hasGraphics() {
    return device().hasContext();
}

void keepStillBelow(std::optional<int> sortingOrder) {
    shared<Presenter>().stillBelow = sortingOrder;
}

// `Presenter::present` clears the flag with each frame's requests, so this has to be called again
// for every frame that wants it.
void foldShade() {
    shared<Presenter>().requests.foldShade = true;
}

bool keptPictureShown() {
    return shared<Presenter>().lastFrameWasOverKept();
}

Image capture(int scale, Drawing drawing) {
    // With nothing kept, or at a larger scale, this falls through to the ordinary painting, where
    // `planOf` turns `Kept` into `Sparing`.
    if (drawing == Drawing::Kept && scale <= 1) {
        if (std::optional<Image> overKept =
                shared<Presenter>().paintLastFrameOverKept(backend::Painter::Mode::Colors)) {
            return *std::move(overKept);
        }
    }
    // A scale out of range is clamped, not refused: 800 x 600 at scale 9 gives 3200 x 2400.
    return shared<Presenter>().paintLastFrame(size() * clamp(scale, 1, largestCaptureScale),
                                              backend::Painter::Mode::Colors, planOf(drawing));
}

void repaint(Drawing drawing) {
    shared<Presenter>().repaintLastFrame(planOf(drawing));
}

bool saveCapture(const std::filesystem::path& file, int scale) {
    return guarded(nullptr, [&] {
        // A bare file name has no parent path, and so no folder to make.
        if (file.has_parent_path()) {
            std::filesystem::create_directories(file.parent_path());
        }
        if (!capture(scale).savePng(file)) {
            throw std::runtime_error("cannot write " + file.string());
        }
    });
}

Statistics statistics() {
    const Picture& picture = shared<Presenter>().lastPicture();
    DrawPlan plan;
    // Only planned, never painted, which is why no context is needed. Each step of the plan counts
    // as a draw call.
    plan.make(picture, size(), DrawPlan::Kind::Sparing);
    return {shared<Culling>().visibleCount(), static_cast<int>(plan.steps().size()),
            static_cast<int>(picture.list().indices().size() / 3)};
}

float measureOverdraw() {
    return screensCounted(backend::Painter::Mode::CountPassing, Drawing::Sparing);
}

Fragments measureFragments(Drawing drawing) {
    using Mode = backend::Painter::Mode;
    return {screensCounted(Mode::CountRasterised, drawing),
            screensCounted(Mode::CountPassing, drawing),
            screensCounted(Mode::CountChanging, drawing)};
}

}  // namespace engine::screen
