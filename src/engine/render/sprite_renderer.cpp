#include "engine/render/sprite_renderer.hpp"

#include "engine/render/draw_list.hpp"
#include "engine/render/point_bounds.hpp"

namespace engine {

Rect SpriteRenderer::localRect() const {
    return sprite ? sprite->localRect() : Rect();
}

Bounds SpriteRenderer::bounds() const {
    return boundsOfRect(localRect(), transform().localToWorld());
}

void SpriteRenderer::draw(DrawList& list) const {
    if (!sprite) {
        return;
    }
    list.addQuad({&materialOr(shaders::plain), sprite->texture, &values},
                 transform().localToWorld(), localRect(), sprite->uvRect(), color);
}

void SpriteRenderer::describe(TypeBuilder<SpriteRenderer>& type) {
    type.base<Renderer>()
        .property("sprite", &SpriteRenderer::currentSprite, &SpriteRenderer::setSprite)
        .field("color", &SpriteRenderer::color)
        .method("setAlpha", &SpriteRenderer::setAlpha);
}
ENGINE_REGISTER(SpriteRenderer);

}  // namespace engine
