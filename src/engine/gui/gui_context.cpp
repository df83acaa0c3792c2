/*
 * Runs one Dear ImGui frame in each overlay phase and draws the result as a single textured mesh.
 * The frame begins lazily: the first call of `current` sets ImGui up if need be, hands it size,
 * time and input, and opens a window over the whole screen. `runFrame` lets the game draw its
 * controls, then ends the frame if one was begun, which fills the mesh and queues it as an
 * overlay. ImGui counts y downward and the engine upward, so y is flipped on the way in and again
 * on the way out.
 */
#include "engine/gui/gui_context.hpp"

#include <imgui.h>
#include <imgui_internal.h>

#include "engine/data/node.hpp"
#include "engine/input/input.hpp"
#include "engine/render/drawing.hpp"
#include "engine/render/font.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/texture.hpp"
#include "engine/runtime/runtime.hpp"
#include "engine/scene/notify.hpp"

namespace engine::gui {

namespace {

using input::Key;

// The engine's key values serve as indices into ImGui's `KeysDown`, so they must stay within that
// array. A is here for Ctrl+A, which selects all in a text field.
constexpr std::pair<ImGuiKey, Key> editingKeys[] = {
    {ImGuiKey_LeftArrow, Key::Left}, {ImGuiKey_RightArrow, Key::Right},
    {ImGuiKey_UpArrow, Key::Up},     {ImGuiKey_DownArrow, Key::Down},
    {ImGuiKey_Home, Key::Home},      {ImGuiKey_End, Key::End},
    {ImGuiKey_Delete, Key::Delete},  {ImGuiKey_Backspace, Key::Backspace},
    {ImGuiKey_Enter, Key::Enter},    {ImGuiKey_A, Key::A},
};

/// Latin letters, and the geometric shapes that serve as arrows.
constexpr ImWchar glyphRanges[] = {0x0020, 0x017F, 0x25B0, 0x25C7, 0};

void passInput(ImGuiIO& io) {
    Vec2 pointer = input::mousePosition();
    // A press that is over within the frame still has to be seen.
    io.MouseDown[0] =
        input::held(input::MouseButton::Left) || input::pressed(input::MouseButton::Left);
    // The first touch takes the place of the mouse. A lifted one still gives its last position,
    // now with the button up, so that the release lands on the control under the finger.
    if (!input::touches().empty()) {
        pointer = input::touches().front().position;
        io.MouseDown[0] = !input::touches().front().lifted();
    }
    // At a height of 1080, a pointer 1000 above the bottom becomes 80 below the top. `DisplaySize`
    // must already be that of this frame.
    io.MousePos = {pointer.x, io.DisplaySize.y - pointer.y};
    io.MouseWheel = input::mouseWheel().y;
    for (const auto& [name, key] : editingKeys) {
        io.KeyMap[name] = static_cast<int>(key);
        io.KeysDown[io.KeyMap[name]] = input::held(key) || input::pressed(key);
    }
    io.KeyCtrl = input::held(Key::LeftControl) || input::held(Key::RightControl);
    io.KeyShift = input::held(Key::LeftShift) || input::held(Key::RightShift);
    std::string typed = input::typedText();
    // Enter and Backspace have gone in as keys above, so the characters they add to the typed text
    // are dropped.
    std::erase_if(typed, [](char letter) { return letter == '\n' || letter == '\b'; });
    io.AddInputCharactersUTF8(typed.c_str());
}

// A corner with its colour unpacked to floats, so that a cut through an edge can blend it like
// position and uv.
struct Vertex {
    explicit Vertex(const ImDrawVert& from)
        : position(from.pos.x, from.pos.y), uv(from.uv.x, from.uv.y) {
        const ImVec4 rgba = ImGui::ColorConvertU32ToFloat4(from.col);
        color = {rgba.x, rgba.y, rgba.z, rgba.w};
    }

    Vertex toward(const Vertex& other, float share) const {
        Vertex between = *this;
        between.position = lerp(position, other.position, share);
        between.uv = lerp(uv, other.uv, share);
        between.color = lerp(color, other.color, share);
        return between;
    }

    Vec2 position;
    Vec2 uv;
    Color color;
};

/// Keeps the part of a convex polygon that lies on one side of a line along an axis.
void cut(std::vector<Vertex>& polygon, int axis, float line, float side) {
    // Not negative on the side that is kept. With the line at 100 and side -1, a corner at 130 has
    // depth -30 and goes, and one at 90 has depth 10 and stays.
    const auto depthOf = [&](const Vertex& vertex) {
        return (vertex.position[axis] - line) * side;
    };
    // Nothing sticks out, so the polygon stays as it is, without a new vector. An empty one ends
    // here too.
    if (std::ranges::all_of(polygon,
                            [&](const Vertex& vertex) { return depthOf(vertex) >= 0.0f; })) {
        return;
    }
    std::vector<Vertex> kept;
    for (std::size_t index = 0; index < polygon.size(); ++index) {
        const Vertex& from = polygon[index];
        const Vertex& to = polygon[(index + 1) % polygon.size()];
        if (depthOf(from) >= 0.0f) {
            kept.push_back(from);
        }
        // Only an edge with its ends strictly on opposite sides gets a new corner; a corner on the
        // line has depth 0 and was kept already. Depths of 30 and -10 put the new one at 30 / 40,
        // or 0.75 of the way.
        if (depthOf(from) * depthOf(to) < 0.0f) {
            kept.push_back(from.toward(to, depthOf(from) / (depthOf(from) - depthOf(to))));
        }
    }
    polygon = std::move(kept);
}

/// Overlays have no scissor, so the triangles are cut to the clip rectangle here.
void addTriangles(Mesh& mesh, const ImDrawList& list, const ImDrawCmd& command) {
    const auto height = static_cast<float>(screen::height());
    std::vector<Vertex> polygon;
    for (unsigned first = 0; first < command.ElemCount; first += 3) {
        polygon.clear();
        for (unsigned corner = first; corner < first + 3; ++corner) {
            // Indices count from the command's own `VtxOffset`, since `create` tells ImGui that
            // this is supported.
            const ImDrawIdx index = list.IdxBuffer.Data[command.IdxOffset + corner];
            polygon.emplace_back(list.VtxBuffer.Data[command.VtxOffset + index]);
        }
        // `ClipRect` holds left, top, right and bottom, still with y down, so the cuts come before
        // the flip. A triangle wholly outside ends up empty and adds nothing.
        cut(polygon, 0, command.ClipRect.x, 1.0f);
        cut(polygon, 1, command.ClipRect.y, 1.0f);
        cut(polygon, 0, command.ClipRect.z, -1.0f);
        cut(polygon, 1, command.ClipRect.w, -1.0f);

        const int hub = mesh.vertexCount();
        for (const Vertex& vertex : polygon) {
            mesh.editVertices().emplace_back(vertex.position.x, height - vertex.position.y, 0.0f);
            mesh.uvs.emplace_back(vertex.uv.x, 1.0f - vertex.uv.y);
            mesh.colors.push_back(vertex.color);
        }
        // A fan around the first corner, which works because a cut convex polygon stays convex.
        // Five corners from hub 10 give (10, 11, 12), (10, 12, 13) and (10, 13, 14).
        for (int last = hub + 2; last < mesh.vertexCount(); ++last) {
            mesh.triangles.insert(mesh.triangles.end(), {hub, last - 1, last});
        }
    }
}

void applySkin(ImGuiStyle& style) {
    const ImVec4 control(0.25f, 0.2f, 0.3f, 0.9f);
    const ImVec4 hovered(0.36f, 0.29f, 0.43f, 0.95f);
    const ImVec4 accent(0.95f, 0.44f, 0.29f, 1.0f);
    // Without padding or border, the window's content starts exactly at the corner of the screen.
    style.WindowPadding = {0.0f, 0.0f};
    style.WindowBorderSize = 0.0f;
    style.FrameRounding = 3.0f;
    style.Colors[ImGuiCol_ChildBg] = {0.1f, 0.07f, 0.13f, 0.72f};
    style.Colors[ImGuiCol_Button] = style.Colors[ImGuiCol_FrameBg] = control;
    style.Colors[ImGuiCol_ButtonHovered] = style.Colors[ImGuiCol_FrameBgHovered] = hovered;
    style.Colors[ImGuiCol_FrameBgActive] = hovered;
    for (const ImGuiCol part : {ImGuiCol_ButtonActive, ImGuiCol_CheckMark, ImGuiCol_SliderGrab,
                                ImGuiCol_SliderGrabActive}) {
        style.Colors[part] = accent;
    }
}

}  // namespace

ENGINE_START_WITH_RUNTIME(Context);

Context::Context() {
    onPhase(Phase::Overlay, bind(&Context::runFrame));
}

Context::~Context() {
    if (imgui_) {
        // The font bytes in `fontFile_` outlive this call, as members go after the destructor's
        // body. The atlas needs that, for it only borrows them.
        ImGui::DestroyContext(imgui_);
    }
}

Context& Context::current() {
    Context& context = shared<Context>();
    if (!context.inFrame_) {
        context.beginFrame();
    }
    return context;
}

void Context::runFrame() {
    // Cleared at the start and not at the end, so that what was shown can be read until the next
    // frame.
    shown.clear();
    Notify::drawGui();
    if (inFrame_) {
        endFrame();
    }
    // Changes that were not put back do not reach the next frame.
    settings = {};
}

void Context::create() {
    imgui_ = ImGui::CreateContext();
    ImGuiIO& io = ImGui::GetIO();
    // Keeps ImGui from writing its window layout to a file.
    io.IniFilename = nullptr;
    io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset;
    applySkin(ImGui::GetStyle());

    ImFontConfig font;
    // The bytes belong to `fontFile_`; ImGui would otherwise free them itself.
    font.FontDataOwnedByAtlas = false;
    font.SizePixels = fontPixels;
    font.OversampleH = 1;
    try {
        fontFile_ = readFontFile("DejaVuSans.ttf").value_or("");
    } catch (const DataError& fault) {
        log::error("{}", fault.what());
    }
    if (fontFile_.empty()) {
        io.Fonts->AddFontDefault(&font);
    } else {
        io.Fonts->AddFontFromMemoryTTF(fontFile_.data(), static_cast<int>(fontFile_.size()),
                                       fontPixels, &font, glyphRanges);
    }
    Image image;
    unsigned char* pixels = nullptr;
    // Has to be set before the next call, which builds the atlas. The gap keeps neighbouring
    // glyphs from bleeding in when text is scaled.
    io.Fonts->TexGlyphPadding = 4;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &image.width, &image.height);
    image.bytes.assign(pixels,
                       pixels + std::ptrdiff_t{image.width} * image.height * Image::channels);
    atlas_ = createAsset<Texture>(std::move(image));
    mesh_ = createAsset<Mesh>();
}

void Context::beginFrame() {
    if (!imgui_) {
        create();
    }
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = {static_cast<float>(screen::width()), static_cast<float>(screen::height())};
    // ImGui wants a time step above zero. Unscaled time keeps the controls alive while the game
    // stands still.
    io.DeltaTime = std::max(time::unscaledDelta(), 0.0001f);
    passInput(io);
    ImGui::NewFrame();
    ImGui::SetNextWindowPos({0.0f, 0.0f});
    ImGui::SetNextWindowSize(io.DisplaySize);
    ImGui::Begin("screen", nullptr,
                 ImGuiWindowFlags_NoDecoration | ImGuiWindowFlags_NoBackground |
                     ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoScrollWithMouse |
                     ImGuiWindowFlags_NoNav);
    // The bottom container is the screen, with its origin at (0, 0).
    containers.assign(1, {});
    controlCount = 0;
    inFrame_ = true;
}

void Context::endFrame() {
    inFrame_ = false;
    // Ends the screen's window, and whatever else was left open.
    ImGui::ErrorCheckEndFrameRecover(nullptr);
    // The draw data that `buildMesh` reads is ready only after this.
    ImGui::Render();
    buildMesh();

    drawing::MeshDraw draw;
    draw.mesh = mesh_;
    draw.material = Material::sharedFor(shaders::overlay);
    draw.texture = atlas_;
    drawing::drawOverlay(std::move(draw));
}

void Context::buildMesh() {
    mesh_->clear();
    const ImDrawData& data = *ImGui::GetDrawData();
    // Lists and commands keep their order in the mesh, so that later ones cover earlier ones.
    for (const ImDrawList* list : std::span(data.CmdLists, data.CmdListsCount)) {
        for (const ImDrawCmd& command : list->CmdBuffer) {
            addTriangles(*mesh_, *list, command);
        }
    }
}

}  // namespace engine::gui
