#pragma once

#include "engine/ui/graphic.hpp"

namespace engine::ui {

/// The fields that decide an image's shape.
struct ImageLook {
    enum class Fit {
        Stretch,  ///< A sprite's border keeps its size; the middle stretches.
        Repeat,   ///< The same, but the middle repeats a whole number of times.
        Contain,  ///< As large as fits without distortion.
    };
    enum class Side { Left, Right, Bottom, Top };

    Ref<Sprite> sprite;          ///< With none, the box is filled with the colour.
    Ref<Sprite> overrideSprite;  ///< Shown in its place while set.
    Fit fit = Fit::Stretch;
    float texelSize = 1.0f;   ///< Canvas units to the texel, in borders and repeats.
    float fillAmount = 1.0f;  ///< The fraction that shows, from `fillFrom`.
    Side fillFrom = Side::Left;
    /// Where every texel of `sprite` (or the colour alone, without one) is opaque, in shares of
    /// what it draws from its bottom left: nothing beneath is painted there while it shows wholly
    /// opaque. Not for `overrideSprite`.
    Rect solid{0.0f, 0.0f, 0.0f, 0.0f};
    /// The same in the texels of `sprite`, from its bottom left, drawn where the slicing draws
    /// them, so that it holds at any size of a sliced image; it takes the place of `solid`. Along
    /// an axis whose middle repeats, it must take in the middle whole, or nothing is taken.
    Rect solidTexels{0.0f, 0.0f, 0.0f, 0.0f};

    bool operator==(const ImageLook&) const = default;
};

/// A sprite on a canvas. If its box has no size at creation, it takes the sprite's.
class Image : public Graphic, public ImageLook {
public:
    void setSprite(Ref<Sprite> value) { sprite = std::move(value); }
    Ref<Sprite> shownSprite() const { return overrideSprite ? overrideSprite : sprite; }

    static void describe(TypeBuilder<Image>& type);

private:
    void whenCreated() override;
    bool looksDifferent() const override { return drawn_ != *this; }
    void draw(const Rect& area, Drawing& drawing) override;

    ImageLook drawn_;
};

}  // namespace engine::ui
