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
    /// Draws only the parts of the sprite that show anything, where its sheet knows them, in more
    /// triangles: for large pictures with much clear about them, such as a menu's scenery.
    bool tight = false;
    /// The part of the picture that is drawn, in shares of its width and height from its bottom
    /// left: for a picture that nearer ones always hide in part.
    Rect crop{0.0f, 0.0f, 1.0f, 1.0f};
    /// Where the picture hides whatever lies behind it, in the same shares. It is left out, for
    /// another renderer of the same picture that has `solidOnly` and an opaque material, which
    /// draws it first and spares what it hides. Both cut the picture along the same lines, so
    /// that they meet without a gap.
    std::vector<Rect> solid;
    bool solidOnly = false;
    /// Where the picture shows nothing, in the same shares: left out. Both renderers of a picture
    /// with `solid` need the same.
    std::vector<Rect> clear;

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
    /// What is drawn of the sprite in hand, made again when it or how it is drawn changes.
    const Sprite::Shape& shape() const;

    mutable Sprite::Shape shape_;
    mutable Ref<Sprite> shapeOf_;
    mutable bool shapeTight_ = false;
    mutable Rect shapeCrop_;
    mutable std::vector<Rect> shapeSolid_;
    mutable bool shapeSolidOnly_ = false;
    mutable std::vector<Rect> shapeClear_;
};

}  // namespace engine
