#include "engine/render/sprite_renderer.hpp"

#include "engine/render/draw_list.hpp"
#include "engine/render/point_bounds.hpp"

namespace engine {

Rect SpriteRenderer::localRect() const {
    Rect area = sprite ? sprite->localRect() : Rect();
    if (flipX) {
        area.x = -area.xMax();
    }
    if (flipY) {
        area.y = -area.yMax();
    }
    return area;
}

Bounds SpriteRenderer::bounds() const {
    return boundsOfRect(localRect(), transform().localToWorld());
}

void SpriteRenderer::draw(DrawList& list) const {
    if (!sprite) {
        return;
    }
    Rect uv = sprite->uvRect();
    if (flipX) {
        uv = {uv.xMax(), uv.y, -uv.width, uv.height};
    }
    if (flipY) {
        uv = {uv.x, uv.yMax(), uv.width, -uv.height};
    }
    list.addQuad({&materialOr(shaders::plain), sprite->texture, &values},
                 transform().localToWorld(), localRect(), uv, color);
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& type) {
    type.base<Renderer>()
        .field("sprite", &SpriteRenderer::sprite)
        .field("color", &SpriteRenderer::color)
        .field("flipX", &SpriteRenderer::flipX)
        .field("flipY", &SpriteRenderer::flipY)
        .method("setAlpha", &SpriteRenderer::setAlpha);
}
ENGINE_REGISTER(SpriteRenderer);

}  // namespace engine
