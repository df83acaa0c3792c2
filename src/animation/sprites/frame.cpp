/*
 * Builds picture rectangles from sheet descriptions or authored data, and derives local bounds and
 * engine sprites from them. Corners are kept in texels with y down, while the engine sprite's area
 * is measured from the texture's bottom.
 */
#include "animation/sprites/frame.hpp"

#include "animation/sprites/sheet_description.hpp"
#include "animation/sprites/sprite_sheet.hpp"
#include "engine/render/material.hpp"
#include "engine/render/sprite.hpp"

namespace quillon {

Frame Frame::from(const SpriteAttribute& attribute) {
    const Vec2 corner(attribute.xPos, attribute.yPos);
    Frame frame{corner,
                corner + Vec2(attribute.width, attribute.height),
                {attribute.offsetX, attribute.offsetY},
                {attribute.originalWidth, attribute.originalHeight}};
    // The margin comes off both corners, so a width of 20 with margin 2 becomes 16. The anchor and
    // original size stay as read.
    frame.shrinkBy(attribute.margin);
    return frame;
}

Rect Frame::boundsRelativeToRealCenter() const {
    const Vec2 center = (topLeft + bottomRight) * 0.5f + anchor;
    return Rect::fromCorners((topLeft - center) * unitsPerTexel,
                             (bottomRight - center) * unitsPerTexel);
}

void Frame::shrinkBy(float texels) {
    topLeft += texels;
    bottomRight -= texels;
}

Ref<engine::Sprite> Frame::generateOrvexSprite(const Norvak::SpriteSheet& sheet) const {
    const Ref<engine::Texture>& texture = sheet.material->mainTexture;
    const Vec2 texels = bottomRight - topLeft;
    // In an atlas 256 high, a picture from y 10 to 40 starts at 216.
    const Rect area{topLeft.x, texture->height() - bottomRight.y, texels.x, texels.y};
    // The pivot is a fraction of the picture: an anchor of 5 in a width of 20 gives 0.25.
    return engine::Sprite::create(texture, area, 0.5f - anchor / texels, texelsPerUnit);
}

bool Frame::operator==(const Frame& other) const {
    return engine::approximately(topLeft, other.topLeft) &&
           engine::approximately(bottomRight, other.bottomRight);
}

void Frame::readFrom(const engine::Node& node, engine::Reader& reader) {
    if (!node.isScalar()) {
        reader.readFields(node, *this);
        return;
    }
    const std::string& path = node.text();
    const std::size_t mark = path.find('#');
    // Without a '#', mark is npos and mark + 1 wraps to 0, so the whole text serves as both path
    // and name.
    const auto sheet = engine::load<Norvak::SpriteSheet>(path.substr(0, mark));
    const auto found = sheet ? sheet->getFrame(path.substr(mark + 1)) : nullptr;
    if (!found) {
        node.fail("there is no frame \"" + path + "\"");
    }
    *this = *found;
}

void Frame::describe(engine::TypeBuilder<Frame>& type) {
    type.field("topLeft", &Frame::topLeft)
        .field("bottomRight", &Frame::bottomRight)
        .field("anchor", &Frame::anchor)
        .field("originalSize", &Frame::originalSize);
}

}  // namespace quillon
