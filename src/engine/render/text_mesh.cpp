/*
 * Draws a string as glyph quads, placed around an anchor. Size, bounds and drawing share one
 * cached layout, which `layout` rebuilds when the text, font, size, spacing or alignment differs
 * from what it was built with, so the public fields may be set directly. Anchor and colour are
 * applied afterwards and cost no new layout.
 */
#include "engine/render/text_mesh.hpp"

#include "engine/render/draw_list.hpp"
#include "engine/render/point_bounds.hpp"

namespace engine {
namespace {

constexpr float fontUnitsPerUnit = 10.0f;

}  // namespace

TextMesh::TextMesh() : font(Font::standard()) {}

void TextMesh::prepare(std::string_view coming) {
    // One that is switched off may never be shown.
    if (enabled()) {
        usedFont().prepare(decodeUtf8(coming));
    }
}

void TextMesh::whenCreated() {
    // Its glyphs are drawn while the rest of the level loads, before the culling lays it out.
    prepare(text);
}

Font& TextMesh::usedFont() const {
    return font ? *font : *Font::standard();
}

const TextLayout& TextMesh::layout() const {
    Font& used = usedFont();
    const auto units = static_cast<float>(fontSize > 0 ? fontSize : used.size);
    // With `fontSize` 0, a font of size 40 and `characterSize` 0.5, an em is 40 x 0.5 / 10 = 2
    // local units.
    const float emSize = units * characterSize / fontUnitsPerUnit;
    // Field by field, since a Setting would copy the text at every culling.
    if (text != laidOut_.text || used.instanceId() != laidOut_.fontId ||
        emSize != laidOut_.emSize || lineSpacing != laidOut_.lineSpacing ||
        alignment != laidOut_.alignment) {
        laidOut_ = {text, used.instanceId(), emSize, lineSpacing, alignment};
        layout_ = layOutText(used, text, {emSize, infinity, alignment, lineSpacing});
    }
    return layout_;
}

Vec2 TextMesh::size() const {
    return layout().size;
}

Vec2 TextMesh::origin() const {
    // For an anchor fraction of (0.5, 0.5), a block of 4 by 2 units has its upper left corner at
    // (-2, 1).
    return (Vec2(0.0f, 1.0f) - anchorFraction(anchor)) * size();
}

Bounds TextMesh::bounds() const {
    const Vec2 corner = origin();
    const Vec2 extent = size();
    // The rectangle starts at its lower edge, while `origin` gives the upper one, so the height is
    // taken off first.
    return boundsOfRect({corner.x, corner.y - extent.y, extent.x, extent.y},
                        transform().localToWorld());
}

void TextMesh::draw(DrawList& list) const {
    const DrawList::Paint paint{&materialOr(shaders::text), usedFont().atlas(), &values};
    const Vec2 corner = origin();
    // The quads are laid out from the block's upper left corner, so each is moved by `origin`
    // here.
    for (const auto& [area, uv] : layout().quads) {
        list.addQuad(paint, transform().localToWorld(),
                     {area.x + corner.x, area.y + corner.y, area.width, area.height}, uv, color);
    }
}

void TextMesh::describe(TypeBuilder<TextMesh>& type) {
    type.base<Renderer>()
        .field("text", &TextMesh::text)
        .field("font", &TextMesh::font)
        .field("fontSize", &TextMesh::fontSize)
        .field("characterSize", &TextMesh::characterSize)
        .field("lineSpacing", &TextMesh::lineSpacing)
        .field("anchor", &TextMesh::anchor)
        .field("alignment", &TextMesh::alignment)
        .field("color", &TextMesh::color)
        .method("setText", &TextMesh::setText);
}
ENGINE_REGISTER(TextMesh);

}  // namespace engine
