/*
 * Draws immediate-mode controls through ImGui, in units that the view's scale turns into pixels.
 * Each control function builds a `Control`, which places the cursor, pushes font, id and style,
 * and on its way out pops them and records what was shown. Rows, areas and scroll views go on a
 * stack of containers, whose top decides where the next control lands and how wide it gets. Ids
 * come from a running count, so controls must be called in the same order from frame to frame; a
 * `Scope` gives its owner a count of its own and puts settings and containers back.
 */
#include "engine/gui/gui.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/gui/gui_context.hpp"

namespace engine::gui {

namespace {

// In the units of the controls.
constexpr float fontSize = 15.0f;
constexpr float lineHeight = 22.0f;
constexpr float fieldWidth = 200.0f;
constexpr float textAreaLines = 3.0f;
constexpr float gap = 4.0f;

/// How much can be typed into a field before it has to be entered again.
constexpr std::size_t roomToType = 1024;

ImVec2 toImGui(Vec2 vector) {
    return {vector.x, vector.y};
}

Vec2 fromImGui(ImVec2 vector) {
    return {vector.x, vector.y};
}

float scale() {
    return settings().view.scale;
}

/// Moves ImGui's cursor to where the next thing goes.
void moveTo(const Place& place) {
    Context& context = Context::current();
    Context::Container& container = context.containers.back();
    // The outermost container starts at the view's offset. With an origin of (100, 50) and a scale
    // of 2, a rectangle at (10, 20) lands on pixel (120, 90).
    const Vec2 origin = context.containers.size() == 1 ? settings().view.offset : container.origin;
    // Cleared whichever branch follows, so a control with a rectangle also counts as the first.
    const bool isFirst = std::exchange(container.isEmpty, false);
    if (place.rect) {
        ImGui::SetCursorScreenPos(toImGui(origin + place.rect->min() * scale()));
    } else if (container.isRow && !isFirst) {
        ImGui::SameLine(0.0f, gap * scale());
    } else if (context.containers.size() == 1) {
        // Outside any container x returns to the left edge each time, while y follows on from the
        // last item.
        const float top = isFirst ? origin.y : ImGui::GetCursorScreenPos().y;
        ImGui::SetCursorScreenPos({origin.x, top});
    }
}

/// Sets ImGui up for one control, for as long as it lives.
class Control {
public:
    /// `shownText` also gives the width that fits, unless `naturalWidth` does.
    Control(const Place& place, const std::string& shownText, float naturalWidth = 0.0f,
            float lines = 1.0f)
        : context_(Context::current()), text_(shownText) {
        // The cursor has to be placed before anything is measured, as the width that is left and
        // `corner_` both depend on it.
        moveTo(place);
        ImFont* font = ImGui::GetFont();
        // Set before `PushFont`, which works out the current text size from it. `widthOf` then
        // measures with the right font.
        font->Scale = fontSize * scale() / Context::fontPixels;
        ImGui::PushFont(font);
        ImGui::PushID(context_.controlCount++);
        // A hidden control is fully transparent and disabled, but still takes up its space and its
        // id, so those after it keep theirs.
        ImGui::PushStyleVar(ImGuiStyleVar_Alpha,
                            settings().visible ? ImGui::GetStyle().Alpha : 0.0f);
        ImGui::BeginDisabled(!settings().enabled || !settings().visible);

        size = place.rect ? place.rect->size() * scale()
                          : Vec2(widthOf(place, naturalWidth), lineHeight * lines * scale());
        corner_ = fromImGui(ImGui::GetCursorScreenPos());
        const float line = std::min(size.y, lineHeight * scale());
        // Centres the text in one line: a height of 22 and text of 15 leave 3.5 above. A text area
        // is taller, but still pads for a single line.
        const float above = std::max(line - ImGui::GetFontSize(), 0.0f) / 2.0f;
        ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, {gap * scale(), above});
        ImGui::SetNextItemWidth(size.x);
    }

    ~Control() {
        // Undone in the reverse order of the constructor. `BeginDisabled` changes the alpha
        // itself, so it must end before the pushed alpha is popped.
        ImGui::PopStyleVar();
        ImGui::EndDisabled();
        ImGui::PopStyleVar();
        ImGui::PopID();
        ImGui::PopFont();
        if (settings().visible) {
            // ImGui measures y down from the top, while the record measures up from the bottom: on
            // a display 1080 high, a control at 100 that is 22 high gets 958.
            const float bottom = ImGui::GetIO().DisplaySize.y - corner_.y - size.y;
            context_.shown.push_back(
                {text_, {corner_.x, bottom, size.x, size.y}, settings().enabled});
        }
    }

    // A copy would pop ImGui's stacks a second time.
    Control(const Control&) = delete;

    Vec2 size;  ///< Pixels.

private:
    // An explicit width wins, then a window's remaining width, then the natural one. Otherwise the
    // text gets two gaps on either side, so 40 pixels of text make 56 at scale 1. Only the
    // innermost container counts: a row inside a window does not stretch its controls.
    float widthOf(const Place& place, float naturalWidth) const {
        if (place.width > 0.0f) {
            return place.width * scale();
        }
        if (context_.containers.back().isWindow) {
            return ImGui::GetContentRegionAvail().x;
        }
        return naturalWidth > 0.0f ? naturalWidth * scale()
                                   : ImGui::CalcTextSize(text_.c_str()).x + 4.0f * gap * scale();
    }

    Context& context_;
    std::string text_;
    Vec2 corner_;
};

// `natural` is the control's own habit, 0 for a label and 0.5 for a button. It gives way once the
// settings name a side.
ImVec2 textAlignment(float natural) {
    const Alignment alignment = settings().alignment;
    return {alignment == Alignment::Natural ? natural
            : alignment == Alignment::Left  ? 0.0f
                                            : 1.0f,
            0.5f};
}

/// While a field has the focus ImGui keeps a text of its own, so a caller's refusal or correction
/// of the last edit has to be written into that.
int takeCallersText(ImGuiInputTextCallbackData* field) {
    const auto& text = *static_cast<const std::string*>(field->UserData);
    // A text other than the last edit means that the caller changed it. In the frame that
    // activates the field, the last edit may belong to another field, so nothing is compared.
    if (text != Context::current().lastEditedText &&
        !ImGui::GetCurrentContext()->ActiveIdIsJustActivated) {
        field->DeleteChars(0, field->BufTextLen);
        field->InsertChars(0, text.c_str());
    }
    return 0;
}

std::string editText(std::string text, Vec2 size, ImGuiInputTextFlags flags) {
    // The zeros are room for ImGui to write into. A text of 5 bytes makes a buffer of 1029, which
    // takes 1023 more bytes and the terminator.
    std::string buffer = text + std::string(roomToType, '\0');
    ImGui::InputTextEx("##text", nullptr, buffer.data(), static_cast<int>(buffer.size()),
                       toImGui(size), flags | ImGuiInputTextFlags_CallbackAlways, takeCallersText,
                       &text);
    // Cuts at the terminator, so the unused room does not reach the caller.
    buffer.resize(buffer.find('\0'));
    if (ImGui::IsItemActive()) {
        Context::current().lastEditedText = buffer;
    }
    return buffer;
}

void beginWindow(const Place& place, ImGuiWindowFlags flags) {
    // Must come before the push below, since it places the window within its parent container.
    moveTo(place);
    Context& context = Context::current();
    const Vec2 size = (place.rect ? place.rect->size() : Vec2(place.width, 0.0f)) * scale();
    const ImGuiID id = ImGui::GetCurrentWindow()->GetID(context.controlCount++);
    // A size of 0 lets ImGui take the space that is left. `EndChild` is due whatever this returns,
    // so the result is not looked at.
    ImGui::BeginChild(id, toImGui(size), false, flags);
    context.containers.push_back({fromImGui(ImGui::GetCursorScreenPos()), true});
}

// Closes the innermost container, whichever kind it is, so begin and end calls must nest. The
// outermost stays, because `moveTo` and `widthOf` rely on there being one.
void endContainer() {
    Context& context = Context::current();
    if (context.containers.size() > 1) {
        (context.containers.back().isWindow ? ImGui::EndChild : ImGui::EndGroup)();
        context.containers.pop_back();
    }
}

}  // namespace

Settings& settings() {
    return shared<Context>().settings;
}

Scope::Scope(int id)
    : saved_(settings()),
      outerCount_(std::exchange(Context::current().controlCount, 0)),
      outerDepth_(static_cast<int>(Context::current().containers.size())) {
    // Controls push plain numbers too. The extra string keeps a scope of id 3 apart from the
    // control numbered 3.
    ImGui::PushID("scope");
    ImGui::PushID(id);
}

Scope::Scope(const Object& owner) : Scope(owner.instanceId()) {}

Scope::~Scope() {
    // An error may have left some open.
    while (std::ssize(Context::current().containers) > outerDepth_) {
        endContainer();
    }
    ImGui::PopID();
    ImGui::PopID();
    Context::current().controlCount = outerCount_;
    settings() = saved_;
}

Place Place::ofWidth(float width) {
    Place place;
    place.width = width;
    return place;
}

void label(const std::string& text, Place place) {
    const Control control(place, text);
    // Read before `Dummy`, which claims the space and moves the cursor on. The text is then drawn
    // over that space and clipped to it.
    const Vec2 corner = fromImGui(ImGui::GetCursorScreenPos());
    const Vec2 inset(gap * scale(), 0.0f);
    ImGui::Dummy(toImGui(control.size));
    ImGui::RenderTextClipped(toImGui(corner + inset), toImGui(corner + control.size - inset),
                             text.c_str(), nullptr, nullptr, textAlignment(0.0f));
}

bool button(const std::string& text, Place place) {
    const Control control(place, text);
    ImGui::PushStyleVar(ImGuiStyleVar_ButtonTextAlign, textAlignment(0.5f));
    // A hairline less, so that buttons in touching rectangles are told apart.
    const bool clicked = ImGui::Button((text + "###button").c_str(), toImGui(control.size - 1.0f));
    ImGui::PopStyleVar();
    return clicked;
}

bool toggle(bool value, const std::string& text, Place place) {
    const Control control(place, text);
    ImGui::Checkbox(text.c_str(), &value);
    return value;
}

std::string textField(const std::string& text, Place place) {
    const Control control(place, text, fieldWidth);
    // A height of 0 leaves it to ImGui, which adds the frame padding to the text height and so
    // arrives at one line.
    return editText(text, {control.size.x, 0.0f}, ImGuiInputTextFlags_None);
}

std::string textArea(const std::string& text, Place place) {
    const Control control(place, text, fieldWidth, textAreaLines);
    return editText(text, control.size, ImGuiInputTextFlags_Multiline);
}

float slider(float value, float min, float max, Place place) {
    const Control control(place, "", fieldWidth);
    // The empty format hides the number, and `NoRoundToFormat` keeps the value from being rounded
    // to it. `NoInput` stops a number from being typed in.
    ImGui::SliderFloat("##slider", &value, min, max, "",
                       ImGuiSliderFlags_NoRoundToFormat | ImGuiSliderFlags_NoInput);
    return value;
}

int toolbar(int selected, const std::vector<std::string>& texts) {
    int chosen = selected;
    beginRow();
    for (int index = 0; index < std::ssize(texts); ++index) {
        // Compared with `selected`, not `chosen`, so a click shows once the caller passes the new
        // index back. An index out of range highlights nothing and is returned unless a button is
        // clicked.
        const ImGuiCol look = index == selected ? ImGuiCol_ButtonActive : ImGuiCol_Button;
        ImGui::PushStyleColor(ImGuiCol_Button, ImGui::GetColorU32(look));
        chosen = button(texts[index]) ? index : chosen;
        ImGui::PopStyleColor();
    }
    endRow();
    return chosen;
}

// The group makes the whole row one item to ImGui, so what follows goes below all of it.
void beginRow() {
    moveTo({});
    ImGui::BeginGroup();
    Context::current().containers.push_back({fromImGui(ImGui::GetCursorScreenPos()), false, true});
}

void endRow() {
    endContainer();
}

void beginArea(Rect area) {
    beginWindow(area, ImGuiWindowFlags_NoBackground | ImGuiWindowFlags_NoScrollbar |
                          ImGuiWindowFlags_NoScrollWithMouse);
}

void endArea() {
    endContainer();
}

Vec2 beginScrollView(Vec2 scroll, Place place, std::optional<Rect> content) {
    Context& context = Context::current();
    if (content) {
        // Applies to the next window begun, so it has to come before `beginWindow`.
        ImGui::SetNextWindowContentSize(toImGui(content->size() * scale()));
    }
    beginWindow(place, ImGuiWindowFlags_None);
    if (content) {
        // Shifts the origin so that the content's own corner falls on the view's: with a minimum y
        // of -50, a rectangle at -50 sits at the top.
        context.containers.back().origin -= content->min() * scale();
    }
    // ImGui keeps the position by itself for as long as the view stays.
    if (ImGui::IsWindowAppearing()) {
        ImGui::SetScrollY(scroll.y * scale());
        return scroll;
    }
    // Back from pixels to control units: 90 pixels at a scale of 2 are 45.
    return Vec2(ImGui::GetScrollX(), ImGui::GetScrollY()) / scale();
}

void endScrollView() {
    endContainer();
}

const std::vector<ShownControl>& shownControls() {
    return shared<Context>().shown;
}

}  // namespace engine::gui
