#pragma once

#include <memory>
#include <string>

#include "engine/core.hpp"
#include "engine/render/image.hpp"
#include "engine/render/texture_loading.hpp"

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

    /// A transparent black picture, whose rows are sent to the device only once `editRows` has
    /// changed them.
    static Ref<Texture> clear(int width, int height);
    /// Throws when the bytes are not a PNG. They are decoded only once something needs the pixels.
    static Ref<Texture> fromPng(std::string fileBytes);

    /// In texels.
    int width() const;
    int height() const;
    Vec2 size() const { return Vec2(width(), height()); }
    /// Of the picture itself, whose copy on the device is this size or a half, a quarter and so on.
    Vec2i pictureSize() const { return pixelSize_; }

    /// Replaces the picture, as often as every frame.
    void setImage(Image image);
    const Image& image() const;
    /// The picture, to be changed in place before the next frame is drawn.
    Image& editImage();
    /// The same, when only `count` rows from `first` (counted from the top) are to change: only
    /// they are sent again.
    Image& editRows(int first, int count);
    /// Bilinear.
    Color sample(Vec2 uv) const;

    /// Changes whenever what is drawn with it may look different: its picture, or the device's
    /// copy. No other texture, nor another state of this one, has had the same. Needs no GL
    /// context.
    std::uint64_t version() const;
    /// Sends the picture to the graphics device if it has changed. Needs a GL context.
    backend::GlTexture& onDevice();
    /// Of the copy that the device has now, its share of the picture's width and height; 1 when it
    /// has none. Needs no GL context.
    Vec2 shareOnDevice() const;
    /// The largest copy of the picture that the device has, or will have once it is decoded: 0 for
    /// the picture itself, 1 for its half, and so on. The screen decides it at first, and then what
    /// is drawn: see `wantMipmap`. Always 0 for a picture that was not loaded from a file.
    int finestMipmap() const;
    /// Decodes copies from `level` down, if the device lacks them. They arrive by a later frame.
    void wantMipmap(int level);

    /// Begins to decode the file on another thread, for `onDevice` to take up.
    void startDecoding();
    /// `startDecoding` has finished, and `onDevice` would not wait.
    bool isDecoded() const;
    /// Gives back what `startDecoding` made, if the device has not taken it.
    void forgetDecoded();

    static void describe(TypeBuilder<Texture>& type);

private:
    Image decodeFile() const;

    void sendDecoded();
    void sendImage();
    friend class TextureLoading;

    Vec2i pixelSize_{1, 1};
    std::shared_ptr<const std::string> fileBytes_;
    std::shared_ptr<TextureLoading::Job> decoding_;
    /// None until it is first needed.
    mutable int finestMipmap_ = -1;
    mutable Image image_;
    std::unique_ptr<backend::GlTexture> device_;
    bool changed_ = true;
    /// Rows changed by `editRows` since they were last sent, from the top: none when they meet.
    int firstChangedRow_ = 0;
    int endOfChangedRows_ = 0;
    /// The device's copy starts clear, so the rows that were never edited need not be sent.
    bool startsClear_ = false;
    bool everSent_ = false;
    std::uint64_t version_ = 0;
};

}  // namespace engine
