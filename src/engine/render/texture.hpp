#pragma once

#include <memory>
#include <string>

#include "engine/core.hpp"
#include "engine/render/image.hpp"

namespace engine {

namespace backend {
class GlTexture;
}

/// A picture that materials draw with. v = 0 is its bottom edge.
///
/// Loaded from a PNG, whose text chunks "density" and "wrap" ("repeat" or "clamp") set those two.
class Texture : public Asset {
public:
    bool repeat = false;
    bool smooth = true;
    bool mipmaps = false;  ///< On for textures loaded from files.
    /// Pixels to the texel: more make it sharper without making anything larger.
    float density = 1.0f;

    Texture();
    explicit Texture(Image image);
    ~Texture() override;

    /// Throws when the bytes are not a PNG. They are decoded only once something needs the pixels.
    static Ref<Texture> fromPng(std::string fileBytes);

    /// In texels.
    int width() const;
    int height() const;
    Vec2 size() const { return Vec2(width(), height()); }

    /// Replaces the picture, as often as every frame.
    void setImage(Image image);
    const Image& image() const;
    /// The picture, to be changed in place before the next frame is drawn.
    Image& editImage();
    /// Bilinear.
    Color sample(Vec2 uv) const;

    /// Sends the picture to the graphics device if it has changed. Needs a GL context.
    backend::GlTexture& onDevice();

    static void describe(TypeBuilder<Texture>& type);

private:
    Image decodeFile() const;

    Vec2i pixelSize_{1, 1};
    std::string fileBytes_;
    mutable Image image_;
    std::unique_ptr<backend::GlTexture> device_;
    bool changed_ = true;
};

}  // namespace engine
