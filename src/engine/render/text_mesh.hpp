#pragma once

#include "engine/render/mesh.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/text_layout.hpp"

namespace engine {

/// Text that stands in the scene. Ten font units are one local unit, so an em is
/// size x `characterSize` / 10 units high. It needs no material.
class TextMesh : public Renderer {
public:
    std::string text;
    Ref<Font> font;    ///< The standard one at first.
    int fontSize = 0;  ///< 0 for the font's own.
    float characterSize = 1.0f;
    float lineSpacing = 1.0f;
    TextAnchor anchor = TextAnchor::UpperLeft;
    TextAlignment alignment = TextAlignment::Left;
    Color color = Color::white();

    TextMesh();

    /// Of the whole block, in local units.
    Vec2 size() const;
    void setText(const std::string& value) { text = value; }
    /// Begins to draw, on other threads, the glyphs of a text that it is going to show.
    void prepare(std::string_view coming);

    Bounds bounds() const override;
    void draw(DrawList& list) const override;
    static void describe(TypeBuilder<TextMesh>& type);

private:
    void whenCreated() override;

    /// Everything that the layout depends on.
    struct Setting {
        std::string text;
        int fontId = 0;
        float emSize = 0.0f;
        float lineSpacing = 0.0f;
        TextAlignment alignment = TextAlignment::Left;

        bool operator==(const Setting&) const = default;
    };

    Font& usedFont() const;
    const TextLayout& layout() const;
    /// Where the block's upper left corner goes.
    Vec2 origin() const;

    mutable Setting laidOut_;
    mutable TextLayout layout_;
};

}  // namespace engine
