/*
 * Turns an image into quads. Each axis is cut on its own into strips, which pair a stretch of the
 * box with the fractions of the sprite shown there; they are trimmed to the filled part, and every
 * row is then crossed with every column. The same strips tell where the opaque part of the sprite
 * lands. Each draw also copies the look fields, and a later difference from that copy calls for
 * the next draw.
 */
#include "engine/ui/image.hpp"

#include <algorithm>
#include "engine/render/material.hpp"
#include "engine/render/shader.hpp"
#include "engine/render/sprite.hpp"
#include "engine/render/texture.hpp"

namespace engine::ui {

namespace {

// Bounds the cost of a tiny tile in a large box: with both axes repeating, at most 66 by 66 quads,
// borders included.
constexpr int maxRepeats = 64;

/// A stretch of one axis, and the fractions of the sprite that it shows.
struct Strip {
    Vec2 span;
    Vec2 shows;
};

// Cuts one axis into low border, middle and high border. A span of 0 to 100 with 30 texels,
// borders of 10 and a texel size of 1 gives 0 to 10, 10 to 90 and 90 to 100, the middle showing
// 1/3 to 2/3 of the sprite.
std::vector<Strip> slice(Vec2 span, float texels, Vec2 border, const ImageLook& look) {
    const float length = span.y - span.x;
    // Borders give way when the box is too small for both.
    const float unit = std::min(look.texelSize, length / std::max(border.x + border.y, 1e-6f));
    // Borders of 10 and 10 in a length of 15 shrink the unit to 0.75, so both ends meet at 7.5 and
    // the middle is empty rather than reversed.
    const Vec2 inner = span + Vec2(border.x, -border.y) * unit;
    const Vec2 middle(border.x / texels, 1.0f - border.y / texels);

    int repeats = 1;
    if (look.fit == ImageLook::Fit::Repeat) {
        const float tile = (texels - border.x - border.y) * look.texelSize;
        // The pieces stretch or shrink to come out whole: a middle of 75 with a tile of 20 gives
        // 3.75, hence 4 pieces of 18.75.
        repeats = clamp(roundToInt((inner.y - inner.x) / tile), 1, maxRepeats);
    }
    const float step = (inner.y - inner.x) / repeats;

    std::vector<Strip> strips{{{span.x, inner.x}, {0.0f, middle.x}}};
    for (int i = 0; i < repeats; ++i) {
        strips.push_back({{inner.x + step * i, inner.x + step * (i + 1)}, middle});
    }
    // Without a border the outer strips have no length; trim removes them.
    strips.push_back({{inner.y, span.y}, {middle.y, 1.0f}});
    return strips;
}

/// Drops what lies outside `shown`, empty strips included.
void trim(std::vector<Strip>& strips, Vec2 shown) {
    for (Strip& strip : strips) {
        // The fractions are worked out from the uncut span, so it must outlive the change to the
        // strip.
        const Strip whole = strip;
        strip.span = glm::clamp(whole.span, shown.x, shown.y);
        for (int end = 0; end < 2; ++end) {
            // A strip from 10 to 90 that shows 1/3 to 2/3, cut at 50, then shows 1/3 to 1/2.
            strip.shows[end] = lerp(whole.shows.x, whole.shows.y,
                                    inverseLerp(whole.span.x, whole.span.y, strip.span[end]));
        }
    }
    std::erase_if(strips, [](const Strip& strip) { return strip.span.y <= strip.span.x; });
}

/// Where the strips draw the part of the sprite from `shown.x` to `shown.y`, in fractions of it:
/// from the first strip that shows the one to the last that shows the other, if every strip from
/// the one to the other shows nothing outside that part.
std::optional<Vec2> drawnPart(const std::vector<Strip>& strips, Vec2 shown) {
    // Where strips meet, their ends may be apart by a rounding.
    constexpr float slack = 1e-5f;
    const auto holds = [](float at) {
        return [at](const Strip& strip) {
            return strip.shows.x - slack <= at && at <= strip.shows.y + slack;
        };
    };
    const auto first = std::ranges::find_if(strips, holds(shown.x));
    const auto last = std::find_if(strips.rbegin(), strips.rend(), holds(shown.y));
    // The reverse iterator's base lies one past the last strip, so this also refuses a last strip
    // that comes before the first.
    if (first == strips.end() || last == strips.rend() || first >= last.base()) {
        return std::nullopt;
    }
    // With a middle of 1/3 to 2/3 repeated three times, the part from 0.2 to 0.8 passes, as the
    // pieces between lie within it. The part from 0.4 to 0.6 fails, since the first piece goes on
    // to 2/3 before the next begins.
    for (auto strip = first; strip != last.base(); ++strip) {
        if ((strip != first && strip->shows.x < shown.x - slack) ||
            (strip + 1 != last.base() && strip->shows.y > shown.y + slack)) {
            return std::nullopt;
        }
    }
    // Turns a fraction of the sprite back into a position; a strip that shows a single fraction
    // answers with its low end.
    const auto place = [](const Strip& strip, float at) {
        return strip.shows.y > strip.shows.x
                   ? lerp(strip.span.x, strip.span.y, inverseLerp(strip.shows.x, strip.shows.y, at))
                   : strip.span.x;
    };
    return Vec2(place(*first, shown.x), place(*last, shown.y));
}

// Only the axis of the fill is cut. A span of 0 to 200 filled by 0.25 leaves 0 to 50 from the
// left, or 150 to 200 from the right.
Vec2 filledPart(Vec2 span, int axis, const ImageLook& look) {
    using Side = ImageLook::Side;
    const int fillAxis = look.fillFrom == Side::Left || look.fillFrom == Side::Right ? 0 : 1;
    if (axis != fillAxis) {
        return span;
    }
    const bool fromLow = look.fillFrom == Side::Left || look.fillFrom == Side::Bottom;
    return fromLow ? Vec2(span.x, lerp(span.x, span.y, look.fillAmount))
                   : Vec2(lerp(span.y, span.x, look.fillAmount), span.y);
}

// Only the proportions of the shape matter: a square one in an area of 200 by 100 becomes 100 by
// 100, centred.
Rect contained(const Rect& area, Vec2 shape) {
    const Vec2 half = shape * std::min(area.width / shape.x, area.height / shape.y) / 2.0f;
    return Rect::fromCorners(area.center() - half, area.center() + half);
}

}  // namespace

void Image::whenCreated() {
    Box& own = box();
    // A size already given is kept, and so is a box whose anchors lie apart.
    if (sprite && own.size() == Vec2() && own.anchorMin() == own.anchorMax()) {
        own.setSize(sprite->textureRect().size() * texelSize);
    }
}

void Image::draw(const Rect& area, Drawing& drawing) {
    // Copies just the ImageLook part. It comes before the return for an empty area, so that
    // looksDifferent settles there too.
    drawn_ = *this;
    const Ref<Sprite> shown = shownSprite();
    drawing.material = Material::sharedFor(shaders::overlay);
    drawing.texture = shown ? shown->texture : nullptr;
    if (area.width <= 0.0f || area.height <= 0.0f) {
        return;
    }

    // Without a sprite the area stands in for its texels, so Contain then covers the whole box.
    const Vec2 texels = shown ? shown->textureRect().size() : area.size();
    const Vec4 border = shown && fit != Fit::Contain ? shown->border : Vec4();
    const Rect uv = shown ? shown->uvRect() : Rect();
    const Rect covered = fit == Fit::Contain ? contained(area, texels) : area;

    std::vector<Strip> strips[2];
    for (int axis = 0; axis < 2; ++axis) {
        const Vec2 span(covered.min()[axis], covered.max()[axis]);
        // The first two parts of the border belong to the low edges, the last two to the high
        // ones.
        strips[axis] = slice(span, texels[axis], {border[axis], border[axis + 2]}, *this);
        trim(strips[axis], filledPart(span, axis, *this));
    }
    for (const Strip& row : strips[1]) {
        for (const Strip& column : strips[0]) {
            drawing.quads.push_back(
                {Rect::fromCorners({column.span.x, row.span.x}, {column.span.y, row.span.y}),
                 Rect::fromCorners(uv.min() + uv.size() * Vec2(column.shows.x, row.shows.x),
                                   uv.min() + uv.size() * Vec2(column.shows.y, row.shows.y))});
        }
    }
    // Both solid fields describe the whole of `sprite`, so they say nothing about another sprite
    // or a partly filled one.
    if (shown != sprite || fillAmount < 1.0f) {
        return;
    }
    // Once this branch is taken, texels that cannot be placed on both axes leave no solid part;
    // `solid` is not tried instead.
    if (sprite && solidTexels.width > 0.0f && solidTexels.height > 0.0f) {
        const std::optional<Vec2> across =
            drawnPart(strips[0], Vec2(solidTexels.x, solidTexels.xMax()) / texels.x);
        const std::optional<Vec2> up =
            drawnPart(strips[1], Vec2(solidTexels.y, solidTexels.yMax()) / texels.y);
        if (across && up) {
            drawing.solid = Rect::fromCorners({across->x, up->x}, {across->y, up->y});
        }
    } else if (solid.width > 0.0f && solid.height > 0.0f) {
        drawing.solid = Rect::fromCorners(covered.min() + covered.size() * solid.min(),
                                          covered.min() + covered.size() * solid.max());
    }
}

void Image::describe(TypeBuilder<Image>& type) {
    type.base<Graphic>()
        .field("sprite", &Image::sprite)
        .field("overrideSprite", &Image::overrideSprite)
        .field("fit", &Image::fit)
        .field("texelSize", &Image::texelSize)
        .field("fillAmount", &Image::fillAmount)
        .field("fillFrom", &Image::fillFrom)
        .field("solid", &Image::solid)
        .field("solidTexels", &Image::solidTexels)
        .method("setSprite", &Image::setSprite);
}
ENGINE_REGISTER(Image);

}  // namespace engine::ui
