#pragma once

#include <filesystem>

#include "engine/math/geometry.hpp"
#include "engine/render/image.hpp"

/// The window, or what stands for it when there is none.
namespace engine::screen {

/// In pixels; never 0, and steady for the length of a frame.
Vec2i size();
int width();
int height();
float aspect();
/// Resizes the window. Without one, the new size holds at once.
void setSize(Vec2i size);
/// Dots per inch, as the display reports them; 0 when it reports none, and when no window is
/// shown, so that each caller chooses its own fallback.
float dpi();
/// `dpi`, or that of a usual desktop display (96) when the display reports none.
float dpiOrDesktop();

void setFullscreen(bool fullscreen);

/// There is a current GL context.
bool hasGraphics();

/// The game leaves out what the depth test would throw away; the plain way draws everything, with
/// the same pixels, for comparing the two. `Kept` draws as the frames do while a part stands still
/// (`keepStillBelow`): over the picture kept of that part, which it keeps first where that is not
/// the last frame's; as `Sparing` while nothing stands still.
enum class Drawing { Sparing, Plain, Kept };

/// While set, what the cameras draw below this sorting order is taken to stand still, as the level
/// under a pause menu: the frames keep a picture of it, once it has stayed the same for a frame,
/// and draw only the rest over that, until any of it changes (the size of the screen too).
void keepStillBelow(std::optional<int> sortingOrder);
/// The last frame was drawn over such a picture.
bool keptPictureShown();
/// For this frame: where a shade of one plain colour is laid over the whole screen, the frame may
/// paint what lies beneath it already shaded, in place of painting the shade over it, which spares
/// filling the screen once more; where what lies beneath would not come out the same so (see
/// `DrawPlan`), the shade is painted as before. Its pixels may differ by the rounding of a channel
/// from those of the shade painted over.
void foldShade();

/// Draws the last frame again, at 1 to 4 times the screen's size (`Kept` only at 1). Without a
/// display it makes an off-screen context on first use, so a run pays only for the pictures that
/// it takes. Throws when there is no context to be had.
Image capture(int scale = 1, Drawing drawing = Drawing::Sparing);
/// Draws the last frame again off the screen, and returns once it is drawn: for timing the drawing.
void repaint(Drawing drawing);
/// `capture` to a PNG file, making folders as needed. Answers false after logging a failure.
bool saveCapture(const std::filesystem::path& file, int scale = 1);

/// What the last frame costs to draw.
struct Statistics {
    int visibleRenderers = 0;
    int drawCalls = 0;
    int triangles = 0;
};
/// Works without a GL context.
Statistics statistics();
/// How many times the last frame paints a pixel, on average. Draws it again, as `capture` does.
float measureOverdraw();

/// The fragments of the last frame, in screens: all that the rasteriser makes, those that pass the
/// depth test, and those that change a pixel. Draws it three times more. Drawn over a kept picture,
/// the copy of that picture counts as one screen of each.
struct Fragments {
    float rasterised = 0.0f;
    float passing = 0.0f;
    float changing = 0.0f;
};
Fragments measureFragments(Drawing drawing = Drawing::Sparing);

}  // namespace engine::screen
