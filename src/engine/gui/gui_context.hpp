#pragma once

#include "engine/core.hpp"
#include "engine/gui/gui.hpp"

struct ImGuiContext;

namespace engine::gui {

/// Runs the frames of Dear ImGui: hands it the input, and turns what it draws into an overlay.
/// A frame in which no control is drawn costs nothing.
class Context : public Object {
public:
    /// What controls are being laid out in.
    struct Container {
        Vec2 origin;  ///< In pixels: where a rectangle at (0, 0) lies.
        bool isWindow = false;
        bool isRow = false;
        bool isEmpty = true;
    };

    static constexpr float fontPixels = 32.0f;

    Context();
    ~Context() override;

    /// With its frame begun.
    static Context& current();

    Settings settings;
    std::vector<Container> containers;
    int controlCount = 0;  ///< In the innermost scope.
    std::string lastEditedText;
    std::vector<ShownControl> shown;

private:
    void runFrame();
    void create();
    void beginFrame();
    void endFrame();
    void buildMesh();

    ImGuiContext* imgui_ = nullptr;
    bool inFrame_ = false;
    std::string fontFile_;
    Ref<Texture> atlas_;
    Ref<Mesh> mesh_;
};

}  // namespace engine::gui
