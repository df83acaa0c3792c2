/*
 * Lays out a text in its font and writes the glyphs as textured quads. draw() leaves two things
 * behind: drawn_, the look it used, which looksDifferent() compares with the present one, and
 * drawnHeight_, from which arrange() sets the height of the box. A change to a field of TextLook
 * therefore shows up in that comparison, and setText() has nothing to mark.
 */
#include "engine/ui/text.hpp"

#include "engine/render/font.hpp"
#include "engine/render/material.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/text_layout.hpp"
#include "engine/render/texture.hpp"

namespace engine::ui {

namespace {

constexpr float shrinkStep = 0.94f;
constexpr float smallestShrink = 0.4f;

Font& fontOf(const TextLook& look) {
    return look.font ? *look.font : *Font::standard();
}

TextLayout layOut(const TextLook& look, float size, float width) {
    const float across = fractionsOf(look.align).center().x;
    const TextAlignment alignment = across < 0.5f   ? TextAlignment::Left
                                    : across > 0.5f ? TextAlignment::Right
                                                    : TextAlignment::Center;
    return layOutText(fontOf(look), look.text,
                      {size, look.wrap ? width : infinity, alignment, look.lineSpacing});
}

TextLayout layOutToFit(const TextLook& look, Vec2 room) {
    // Tries 1, 0.94, 0.88 and so on. The first factor below 0.4 is the sixteenth, about 0.395, so
    // a text of size 28 stops at about 11, and that layout is answered even if it still does not
    // fit.
    for (float factor = 1.0f;; factor *= shrinkStep) {
        TextLayout layout = layOut(look, look.size * factor, room.x);
        if (!look.shrink || factor < smallestShrink ||
            (layout.size.x <= room.x && layout.size.y <= room.y)) {
            return layout;
        }
    }
}

void addGlyphs(const TextLayout& layout, Vec2 offset, Quad style, Drawing& drawing) {
    for (const Font::Glyph& glyph : layout.quads) {
        style.area = Rect::fromCorners(glyph.area.min() + offset, glyph.area.max() + offset);
        style.uv = glyph.uv;
        drawing.quads.push_back(style);
    }
}

}  // namespace

float Text::preferredWidth() const {
    return layOut(*this, size, infinity).size.x;
}

void Text::arrange() {
    if (fitsHeight) {
        Box& own = box();
        // Called for the sake of drawnHeight_, which draw() measures, so it has to come before
        // setSize().
        drawing(own.rect());
        own.setSize({own.size().x, drawnHeight_});
    }
}

void Text::setText(std::string value) {
    // Has to come first, since the next line gives the string away.
    prepare(value);
    text = std::move(value);
}

void Text::prepare(std::string_view coming) {
    // One that is switched off may never be shown.
    if (enabled()) {
        fontOf(*this).prepare(decodeUtf8(coming));
    }
}

void Text::whenCreated() {
    if (!component<Box>()) {
        box().setAnchor(Anchor::Fill);
    }
    prepare(text);
}

void Text::draw(const Rect& area, Drawing& drawing) {
    // Copies just the TextLook part of this object.
    drawn_ = *this;
    const TextLayout layout = layOutToFit(*this, area.size());
    drawnHeight_ = layout.size.y;
    drawing.material = Material::sharedFor(shaders::text);
    drawing.texture = fontOf(*this).atlas();

    // The top left corner of the layout, with y going up. A layout of 80 by 20 centred in 200 by
    // 100 leaves (120, 80) over; half of that is (60, 40), and adding the layout's height puts the
    // corner at (60, 60) from the area's lower left.
    const Vec2 topLeft = area.min() + (area.size() - layout.size) * fractionsOf(align).center() +
                         Vec2(0.0f, layout.size.y);
    // The shadow's quads go in first, so that the writing comes after them and covers them.
    if (shadow.a > 0.0f) {
        addGlyphs(layout, topLeft + shadowOffset, {.shade = shadow, .ownColor = true}, drawing);
    }
    addGlyphs(layout, topLeft, {}, drawing);
}

void Text::describe(TypeBuilder<Text>& type) {
    type.base<Graphic>()
        .field("text", &Text::text)
        .field("font", &Text::font)
        .field("size", &Text::size)
        .field("align", &Text::align)
        .field("wrap", &Text::wrap)
        .field("shrink", &Text::shrink)
        .field("lineSpacing", &Text::lineSpacing)
        .field("shadow", &Text::shadow)
        .field("shadowOffset", &Text::shadowOffset)
        .field("fitsHeight", &Text::fitsHeight)
        .method("setText", &Text::setText);
}
ENGINE_REGISTER(Text);

}  // namespace engine::ui
