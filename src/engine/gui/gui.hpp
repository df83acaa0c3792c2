#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/geometry.hpp"

/// Immediate-mode controls for developer tools, drawn over everything.
///
/// Call them from `drawGui`, which comes once a frame, also at time scale 0. Positions count from
/// the top left, with y down. A control answers its value as the user has left it.
namespace engine::gui {

/// From the units of the controls to pixels.
struct View {
    float scale = 1.0f;
    Vec2 offset;
};

enum class Alignment { Natural, Left, Right };

/// Holds for the controls that follow.
struct Settings {
    View view;
    bool enabled = true;
    /// Off, the controls keep their places in the layout, but show nothing and take no input.
    bool visible = true;
    Alignment alignment = Alignment::Natural;  ///< Of the text of labels and buttons.
};

Settings& settings();

/// Tells the controls inside it from all others, so that they keep the focus while controls
/// outside come and go. Puts the settings back when it ends. Start each `drawGui` with one.
class Scope {
public:
    explicit Scope(int id);
    explicit Scope(const Object& owner);
    ~Scope();
    Scope(const Scope&) = delete;

private:
    Settings saved_;
    int outerCount_;
    int outerDepth_;
};

/// A rectangle, or else next in the layout, with a given width or one that fits.
struct Place {
    Place() = default;
    Place(Rect area) : rect(area) {}
    static Place ofWidth(float width);

    std::optional<Rect> rect;
    float width = 0.0f;
};

void label(const std::string& text, Place place = {});
/// True when it has just been clicked.
bool button(const std::string& text, Place place = {});
bool toggle(bool value, const std::string& text, Place place = {});
std::string textField(const std::string& text, Place place = {});
std::string textArea(const std::string& text, Place place = {});
float slider(float value, float min, float max, Place place = {});
/// A row of buttons, one of which is selected.
int toolbar(int selected, const std::vector<std::string>& texts);

// The layout runs downward, and in a row to the right.

void beginRow();
void endRow();
/// Places and clips what is inside.
void beginArea(Rect area);
void endArea();
/// Answers the new scroll position. `content` is in the units of the rectangles inside; without it,
/// the view scrolls over whatever is laid out.
Vec2 beginScrollView(Vec2 scroll, Place place, std::optional<Rect> content = {});
void endScrollView();

/// What the last frame showed, for tests. The area is in pixels, with y up, like the mouse.
struct ShownControl {
    std::string text;
    Rect area;
    bool enabled = true;
};

const std::vector<ShownControl>& shownControls();

}  // namespace engine::gui
