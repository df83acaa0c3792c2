#include "engine/render/sprite.hpp"

namespace engine {
namespace {

std::array<Vec2, 4> cornersOf(const Rect& rect) {
    return {rect.min(), Vec2(rect.xMax(), rect.y), rect.max(), Vec2(rect.x, rect.yMax())};
}

}  // namespace

Ref<Sprite> Sprite::create(Ref<Texture> texture, Rect rect, Vec2 pivot, float texelsPerUnit) {
    const Ref<Sprite> sprite = createAsset<Sprite>();
    sprite->texture = texture;
    sprite->rect = rect;
    sprite->pivot = pivot;
    sprite->texelsPerUnit = texelsPerUnit;
    return sprite;
}

Rect Sprite::textureRect() const {
    return rect.width == 0.0f && texture ? Rect::fromCorners({}, texture->size()) : rect;
}

Rect Sprite::uvRect() const {
    if (!texture) {
        return {0.0f, 0.0f, 1.0f, 1.0f};
    }
    const Rect texels = textureRect();
    const Vec2 whole = texture->size();
    return {texels.x / whole.x, texels.y / whole.y, texels.width / whole.x,
            texels.height / whole.y};
}

Rect Sprite::localRect() const {
    const Rect texels = textureRect();
    const float width = texels.width / texelsPerUnit;
    const float height = texels.height / texelsPerUnit;
    return {-pivot.x * width, -pivot.y * height, width, height};
}

Bounds Sprite::bounds() const {
    const Rect area = localRect();
    return {toVec3(area.center()), toVec3(area.size())};
}

std::array<Vec2, 4> Sprite::vertices() const {
    return cornersOf(localRect());
}

std::array<Vec2, 4> Sprite::uvs() const {
    return cornersOf(uvRect());
}

void Sprite::describe(TypeBuilder<Sprite>& type) {
    type.field("texture", &Sprite::texture)
        .field("rect", &Sprite::rect)
        .field("pivot", &Sprite::pivot)
        .field("texelsPerUnit", &Sprite::texelsPerUnit)
        .field("border", &Sprite::border);
}
ENGINE_REGISTER(Sprite);

}  // namespace engine
