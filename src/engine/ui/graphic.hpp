#pragma once

#include <vector>

#include "engine/ui/box.hpp"

namespace engine::ui {

/// An upright piece of a picture, in its graphic's own space.
struct Quad {
    Rect area;
    Rect uv;
    Color shade = Color::white();
    bool ownColor = false;  ///< Takes only the alpha of the graphic's colour, as a shadow does.
};

/// What a graphic draws.
struct Drawing {
    Ref<Material> material;
    Ref<Texture> texture;
    std::vector<Quad> quads;
    /// Where the quads paint every pixel opaquely, with a texel and a colour of alpha 1, in the
    /// graphic's own space: what lies beneath is left unpainted there.
    std::optional<Rect> solid;
    int version = 0;
};

/// Whatever occupies a box on a canvas. By itself it draws nothing, but still takes pointers.
/// White leaves a picture as it is.
class Graphic : public Component {
public:
    bool takesPointer = true;

    virtual Color color() const { return color_; }
    virtual void setColor(Color color) { color_ = color; }
    float alpha() const { return color().a; }
    void setAlpha(float alpha) { setColor(color().withAlpha(alpha)); }

    Box& box() const { return Box::of(object()); }
    /// Brought up to date first.
    const Drawing& drawing(const Rect& area);

    static void describe(TypeBuilder<Graphic>& type);

private:
    /// Whether it would draw differently from last time, the area and colour apart.
    virtual bool looksDifferent() const { return false; }
    virtual void draw(const Rect& /*area*/, Drawing& /*drawing*/) {}

    Color color_ = Color::white();
    Rect drawnArea_;
    Drawing drawing_;
};

}  // namespace engine::ui
