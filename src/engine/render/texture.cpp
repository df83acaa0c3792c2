/*
 * Keeps a picture as PNG bytes, as pixels in memory and as a copy on the graphics device, and
 * decodes the file only when one of the others is needed. An `image_` without bytes means that the
 * pixels are still in the file: `onDevice` then takes what `TextureLoading` decoded, and otherwise
 * it sends `image_` itself. Edits mark the whole picture or a range of rows as changed and take a
 * fresh version; the next `onDevice` sends what is marked and clears the marks.
 */
#include "engine/render/texture.hpp"

#include <algorithm>

#include "engine/data/asset_sources.hpp"
#include "engine/render/backend/device.hpp"
#include "engine/render/backend/gl_objects.hpp"
#include "engine/render/backend/png_header.hpp"
#include "engine/render/large_textures.hpp"
#include "engine/render/screen.hpp"
#include "engine/render/texture_loading.hpp"

namespace engine {
namespace {

Ref<Asset> loadTexture(const std::string& file, const std::string& bytes) {
    const Ref<Texture> texture = Texture::fromPng(bytes);
    texture->setAssetName(file);
    // Now, behind the loading screen, and not when it first comes into view. A large sheet goes to
    // the device only if a renderer asks for it. This one is sent with those loaded after it, once
    // the library has given it its path, so that a damaged picture is named by that path.
    if (screen::hasGraphics()) {
        texture->startDecoding();
        TextureLoading& loading = shared<TextureLoading>();
        loading.sendDecoded();
        loading.expect(*texture);
    }
    return texture;
}

}  // namespace

Texture::Texture() : image_(1, 1), version_(backend::freshVersion()) {}

Texture::Texture(Image image) {
    setImage(std::move(image));
}

Texture::~Texture() {
    forgetDecoded();
    if (device_) {
        // This runs for every texture that got a device object, also one that `onDevice` never
        // added for being too small.
        shared<LargeTextures>().remove(*this);
    }
}

Ref<Texture> Texture::clear(int width, int height) {
    const Ref<Texture> texture = createAsset<Texture>(Image(width, height));
    // Together these two let `sendImage` allocate a clear copy and send just the edited rows. The
    // constructor has marked the whole picture as changed, which would send all of it.
    texture->changed_ = false;
    texture->startsClear_ = true;
    return texture;
}

Ref<Texture> Texture::fromPng(std::string fileBytes) {
    backend::PngHeader header = backend::PngHeader::read(fileBytes);
    const Ref<Texture> texture = createAsset<Texture>();
    // The default constructor made a picture of one pixel. It has to go, since an empty `image_`
    // is what sends later calls to the file.
    texture->image_ = Image();
    texture->fileBytes_ = std::make_shared<const std::string>(std::move(fileBytes));
    texture->pixelSize_ = {header.width, header.height};
    texture->mipmaps = true;
    texture->repeat = header.texts["wrap"] == "repeat";
    // A missing or unreadable text gives 0 from `strtof`, and the density then stays 1.
    if (const float density = std::strtof(header.texts["density"].c_str(), nullptr); density > 0) {
        texture->density = density;
    }
    return texture;
}

int Texture::width() const {
    // Rounded to the nearest texel: 101 pixels at density 2 are 50.5, which gives 51.
    return static_cast<int>(static_cast<float>(pixelSize_.x) / density + 0.5f);
}

int Texture::height() const {
    return static_cast<int>(static_cast<float>(pixelSize_.y) / density + 0.5f);
}

void Texture::setImage(Image image) {
    // An empty picture becomes a single pixel, as an `image_` without bytes would be taken for one
    // still in its file.
    image_ = image.bytes.empty() ? Image(1, 1) : std::move(image);
    pixelSize_ = {image_.width, image_.height};
    forgetDecoded();
    fileBytes_.reset();
    changed_ = true;
    version_ = backend::freshVersion();
}

const Image& Texture::image() const {
    // Once decoded here the pixels stay, so from then on `onDevice` sends them through `sendImage`
    // and `finestMipmap` is 0.
    if (image_.bytes.empty()) {
        image_ = decodeFile();
    }
    return image_;
}

Image& Texture::editImage() {
    image();
    changed_ = true;
    version_ = backend::freshVersion();
    return image_;
}

Image& Texture::editRows(int first, int count) {
    image();
    // The end is found before `first` is clamped, so rows above the picture use up their part of
    // `count`: -2 and 5 leave rows 0 to 2.
    const int end = std::min(first + count, image_.height);
    first = std::max(first, 0);
    if (first < end) {
        const bool noneYet = firstChangedRow_ >= endOfChangedRows_;
        // One range covers all edits since the last sending: rows 2 to 4 and then 10 to 11 are
        // sent as 2 to 11.
        firstChangedRow_ = noneYet ? first : std::min(firstChangedRow_, first);
        endOfChangedRows_ = noneYet ? end : std::max(endOfChangedRows_, end);
        version_ = backend::freshVersion();
    }
    return image_;
}

Image Texture::decodeFile() const {
    std::optional<Image> decoded = fileBytes_ ? Image::decode(*fileBytes_) : std::nullopt;
    if (!decoded) {
        log::error("{}: the picture is damaged", logName());
        return Image(1, 1);
    }
    return std::move(*decoded);
}

Color Texture::sample(Vec2 uv) const {
    if (!isFinite(uv)) {
        return {};
    }
    const Image& picture = image();
    // The outer clamp is needed because an index may come out as `size` itself, one past the last
    // texel.
    const auto fit = [this](float index, int count) {
        const auto size = static_cast<float>(count);
        return clamp(
            static_cast<int>(repeat ? engine::repeat(index, size) : clamp(index, 0.0f, size)), 0,
            count - 1);
    };
    const auto texel = [&](float x, float row) -> Color {
        const std::uint8_t* bytes = picture.pixel(fit(x, picture.width), fit(row, picture.height));
        return Color32(bytes[0], bytes[1], bytes[2], bytes[3]);
    };
    // Texel centres lie at halves, and rows count from the top while v counts from the bottom. In
    // a picture 4 wide, u = 0 gives -0.5, so texels -1 and 0 share equally; `fit` turns -1 into 3
    // when repeating and into 0 otherwise.
    const Vec2 at = Vec2(uv.x, 1.0f - uv.y) * Vec2(picture.width, picture.height) - 0.5f;
    const Vec2 first = glm::floor(at);
    const Vec2 share = at - first;
    return lerp(lerp(texel(first.x, first.y), texel(first.x + 1, first.y), share.x),
                lerp(texel(first.x, first.y + 1), texel(first.x + 1, first.y + 1), share.x),
                share.y);
}

std::uint64_t Texture::version() const {
    // Either is new after a change of its own, and the larger then.
    return std::max(version_, device_ ? device_->version() : 0);
}

Vec2 Texture::shareOnDevice() const {
    if (!device_ || device_->isEmpty()) {
        return Vec2(1.0f);
    }
    return Vec2(device_->size()) / Vec2(glm::max(pixelSize_, Vec2i(1)));
}

backend::GlTexture& Texture::onDevice() {
    if (!device_) {
        device_ = std::make_unique<backend::GlTexture>(shared<backend::Device>().context());
    }
    const bool rowsChanged = firstChangedRow_ < endOfChangedRows_;
    // An empty device copy is filled again even when nothing was edited.
    if (!changed_ && !rowsChanged && !device_->isEmpty()) {
        return *device_;
    }
    if (image_.bytes.empty()) {
        sendDecoded();
    } else {
        sendImage();
    }
    changed_ = false;
    firstChangedRow_ = endOfChangedRows_ = 0;
    everSent_ = true;
    if (LargeTextures::isLarge(*this)) {
        shared<LargeTextures>().add(*this, *device_);
    }
    return *device_;
}

void Texture::sendImage() {
    // What the device holds is what was sent, or clear if nothing ever was.
    const bool deviceHasTheRest =
        !changed_ && (!device_->isEmpty() || (startsClear_ && !everSent_));
    if (!deviceHasTheRest) {
        Image pixels = image_.premultiplied();
        pixels.flipRows();
        device_->upload(pixels);
        return;
    }
    if (device_->isEmpty()) {
        device_->allocateClear({image_.width, image_.height});
    }
    if (firstChangedRow_ >= endOfChangedRows_) {
        return;
    }
    Image rows =
        image_.rows(firstChangedRow_, endOfChangedRows_ - firstChangedRow_).premultiplied();
    rows.flipRows();
    // The device counts rows from the bottom: of 100 rows, 10 to 29 go in at 100 - 30 = 70.
    device_->uploadRows(image_.height - endOfChangedRows_, rows);
}

int Texture::finestMipmap() const {
    if (!fileBytes_ || !image_.bytes.empty()) {
        return 0;
    }
    // The loader is asked once; after that only `wantMipmap` changes the level, and only to a
    // finer one.
    if (finestMipmap_ < 0) {
        finestMipmap_ = shared<TextureLoading>().finestMipmapFor(*this);
    }
    return finestMipmap_;
}

void Texture::wantMipmap(int level) {
    if (level >= finestMipmap()) {
        return;
    }
    // Set before `learn` and `startDecoding`, which both read it through `finestMipmap`.
    finestMipmap_ = level;
    TextureLoading& loading = shared<TextureLoading>();
    loading.learn(*this);
    const bool decoding = decoding_ != nullptr;
    forgetDecoded();
    // The old copy stays in use until the finer one is decoded. With no copy and no decoding under
    // way nothing starts here, and the new level counts when decoding begins.
    if (device_ && !device_->isEmpty()) {
        startDecoding();
        loading.expectFinerCopies(*this);
    } else if (decoding) {
        startDecoding();
    }
}

void Texture::startDecoding() {
    if (fileBytes_ && !decoding_) {
        decoding_ = shared<TextureLoading>().decode(fileBytes_, pixelSize_, finestMipmap());
    }
}

bool Texture::isDecoded() const {
    return decoding_ && shared<TextureLoading>().isDone(*decoding_);
}

void Texture::forgetDecoded() {
    // The loader may never have been made, or be gone already, and a destructor that comes here
    // must not make one.
    if (TextureLoading* loading = sharedIfMade<TextureLoading>(); loading && decoding_) {
        loading->drop(*decoding_);
    }
    decoding_.reset();
}

void Texture::sendDecoded() {
    startDecoding();
    // This waits if the decoding is not finished. A nonzero id means that the sending thread has
    // already put the picture on the device, so it is only taken over; otherwise the copies are
    // uploaded here.
    TextureLoading::Decoded decoded = shared<TextureLoading>().take(*decoding_);
    decoding_.reset();
    if (decoded.sent.id != 0) {
        device_->adopt(decoded.sent);
    } else if (!decoded.pictures.empty()) {
        device_->uploadMipmaps(decoded.pictures);
    } else {
        log::error("{}: the picture is damaged", logName());
        device_->upload(Image(1, 1));
    }
}

void Texture::describe(TypeBuilder<Texture>& type) {
    type.field("repeat", &Texture::repeat)
        .field("smooth", &Texture::smooth)
        .field("mipmaps", &Texture::mipmaps);
}
ENGINE_REGISTER(Texture);
ENGINE_ASSET_LOADER(".png", loadTexture);

}  // namespace engine
