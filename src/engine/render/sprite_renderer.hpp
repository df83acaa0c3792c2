#pragma once

#include "engine/render/renderer.hpp"
#include "engine/render/sprite.hpp"

namespace engine {

/// Shows a sprite, with the sprite's texture whatever the material holds. Without a material white
/// is the neutral colour; with a sheet's material, 0.5 grey is.
class SpriteRenderer : public Renderer {
public:
    BoundsPart<Sprite> sprite{*this};
    Color color = Color::white();

    void setAlpha(float alpha) { color.a = alpha; }
    /// The picture's place about the object's origin, flips included; empty without a sprite.
    Rect localRect() const;

    Bounds bounds() const override;
    bool tellsOfNewBounds() const override { return true; }
    void draw(DrawList& list) const override;
    static void describe(TypeBuilder<SpriteRenderer>& type);

private:
    Ref<Sprite> currentSprite() const { return sprite; }
    void setSprite(Ref<Sprite> value) { sprite = std::move(value); }
};

}  // namespace engine
