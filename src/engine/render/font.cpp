/*
 * Turns text into placed glyphs over one shared atlas of distance fields. Faces are opened at the
 * first question about a character or a metric, and their order decides which one draws it.
 * `prepare` may hand glyphs to a worker ahead of time; `shape` then places them and fills the
 * atlas, rendering on the spot whatever the worker does not give.
 */
#include "engine/render/font.hpp"

#include <algorithm>
#include <filesystem>

#include "engine/data/asset_sources.hpp"
#include "engine/render/backend/font_face.hpp"
#include "engine/render/glyph_worker.hpp"
#include "engine/runtime/files.hpp"

namespace engine {
namespace {

using backend::FontFace;

constexpr int atlasSide = 1024;
// Texels left free to the right of each glyph and below each shelf.
constexpr int glyphGap = 1;
constexpr float emsPerTexel = 1.0f / FontFace::texelsPerEm;

struct StandardFont {
    Ref<Font> font;
};

void copyInto(Image& atlas, Vec2i corner, const FontFace::DistanceField& field) {
    for (int row = 0; row < field.height; ++row) {
        std::uint8_t* pixel = atlas.pixel(corner.x, corner.y + row);
        for (int x = 0; x < field.width; ++x, pixel += Image::channels) {
            // The distance goes into the first channel and alpha is made opaque; the other two
            // stay as they were.
            pixel[0] = field.distances[row * field.width + x];
            pixel[3] = 255;
        }
    }
}

}  // namespace

std::optional<std::string> readFontFile(const std::string& name) {
    // The content's own file wins over a system font of the same name.
    if (std::optional<std::string> bytes = readContentFile(name)) {
        return bytes;
    }
    for (const char* folder : {"/usr/share/fonts", "/usr/local/share/fonts"}) {
        std::error_code ignored;
        // With the error code, a folder that is missing ends the loop at once in place of
        // throwing.
        for (const auto& entry : std::filesystem::recursive_directory_iterator(
                 folder, std::filesystem::directory_options::skip_permission_denied, ignored)) {
            if (entry.path().filename() == name) {
                return files::read(entry.path());
            }
        }
    }
    return std::nullopt;
}

Font::Font() = default;
Font::~Font() = default;

Ref<Font> Font::standard() {
    Ref<Font>& font = shared<StandardFont>().font;
    if (!font) {
        font = createAsset<Font>();
    }
    return font;
}

const Font::Faces& Font::faces() {
    // Marked as opened before any file is read, so a file that fails is not tried again, and later
    // changes to `files` have no effect.
    if (std::exchange(opened_, true)) {
        return faces_;
    }
    for (const std::string& file : files) {
        try {
            std::optional<std::string> bytes = readFontFile(file);
            if (!bytes) {
                throw std::runtime_error("it cannot be found");
            }
            faces_.push_back(std::make_unique<FontFace>(std::move(*bytes)));
        } catch (const DataError& fault) {
            log::error("{}", fault.what());
        } catch (const std::runtime_error& fault) {
            log::error("font {}: {}", file, fault.what());
        }
    }
    return faces_;
}

const FontFace* Font::faceWith(char32_t character) {
    // Control characters such as a line break have no face, so they measure 0 and `shape` drops
    // them.
    if (character < U' ') {
        return nullptr;
    }
    for (const auto& face : faces()) {
        // Glyph 0 is the font's sign for a missing character, so the search goes on to the next
        // face.
        if (face->glyphOf(character) != 0) {
            return face.get();
        }
    }
    return nullptr;
}

bool Font::hasCharacter(char32_t character) {
    return faceWith(character) != nullptr;
}

float Font::advanceOf(char32_t character) {
    const FontFace* face = faceWith(character);
    // Scaled by `size`, unlike the advances from `shape`, which are passed on as the face gives
    // them.
    return face ? face->advanceOf(face->glyphOf(character)) * static_cast<float>(size) : 0.0f;
}

float Font::ascent() {
    return faces().empty() ? 1.0f : faces_.front()->ascent();
}

float Font::descent() {
    return faces().empty() ? 0.0f : faces_.front()->descent();
}

float Font::lineHeight() {
    return faces().empty() ? 1.0f : faces_.front()->lineHeight();
}

void Font::prepare(std::u32string_view text) {
    for (const char32_t character : text) {
        const FontFace* face = faceWith(character);
        if (!face) {
            continue;
        }
        // Shaping may pick another glyph, which `shape` then draws itself.
        const std::uint32_t index = face->glyphOf(character);
        if (glyphs_[face].contains(index)) {
            continue;
        }
        if (!worker_) {
            // The worker knows faces by number, so its files must stand in the order of `faces_`,
            // as `numberOf` counts them. Files that failed to open are in neither.
            std::vector<std::shared_ptr<const std::string>> files;
            for (const auto& each : faces_) {
                files.push_back(each->bytes());
            }
            worker_ = std::make_unique<GlyphWorker>(std::move(files));
        }
        worker_->prepare(numberOf(*face), index);
    }
}

std::vector<Font::PlacedGlyph> Font::shape(std::u32string_view line) {
    std::vector<PlacedGlyph> placed;
    for (std::size_t start = 0, end = 0; start < line.size(); start = end) {
        const FontFace* face = faceWith(line[start]);
        // Takes the longest run that one face can draw, at least one character, since a face
        // shapes only its own glyphs.
        do {
            ++end;
        } while (end < line.size() && faceWith(line[end]) == face);
        if (!face) {
            continue;
        }
        for (const FontFace::ShapedGlyph& shaped : face->shape(line.substr(start, end - start))) {
            Glyph glyph = glyphOf(*face, shaped.glyph);
            glyph.area.x += shaped.offsetX;
            glyph.area.y += shaped.offsetY;
            // The cluster counts from the start of the run: cluster 2 in a run that starts at 5 is
            // character 7 of the line.
            placed.push_back({glyph, static_cast<int>(start + shaped.cluster), shaped.advance});
        }
    }
    return placed;
}

Ref<Texture> Font::atlas() {
    if (!atlas_) {
        atlas_ = Texture::clear(atlasSide, atlasSide);
    }
    return atlas_;
}

Font::Glyph Font::glyphOf(const FontFace& face, std::uint32_t index) {
    // Keyed by the face's address, which holds because `faces_` does not change once opened. An
    // empty result is kept too, so a glyph that found no room is neither tried nor warned of
    // again.
    const auto [entry, isNew] = glyphs_[&face].try_emplace(index);
    if (isNew) {
        entry->second = addToAtlas(face, index);
    }
    return entry->second;
}

Font::Glyph Font::addToAtlas(const FontFace& face, std::uint32_t index) {
    std::optional<FontFace::DistanceField> prepared =
        worker_ ? worker_->take(numberOf(face), index) : std::nullopt;
    const FontFace::DistanceField field = prepared ? std::move(*prepared) : face.render(index);
    if (field.distances.empty()) {
        return {};
    }
    // Glyphs stand in shelves, from left to right. At x = 1000 a glyph 30 wide would end at 1030,
    // past 1024, so it opens a new shelf below the tallest glyph of this one.
    if (shelfCursor_.x + field.width > atlasSide) {
        shelfCursor_ = {0, shelfCursor_.y + shelfHeight_ + glyphGap};
        shelfHeight_ = 0;
    }
    if (field.width > atlasSide || shelfCursor_.y + field.height > atlasSide) {
        log::warning("{}: no room for glyph {}", logName(), index);
        return {};
    }
    copyInto(atlas()->editRows(shelfCursor_.y, field.height), shelfCursor_, field);

    const Vec2 extent(field.width, field.height);
    // `top` is the upper edge, with y up: a field 40 high with its top at 30 reaches down to -10.
    const Vec2 lowerLeft(field.left, field.top - field.height);
    // The cursor counts rows from the top, texture coordinates from the bottom: a glyph 40 high on
    // the first shelf starts at 1024 - 0 - 40 = 984.
    const Vec2 inAtlas(shelfCursor_.x, atlasSide - shelfCursor_.y - field.height);
    shelfCursor_.x += field.width + glyphGap;
    shelfHeight_ = std::max(shelfHeight_, field.height);
    return {Rect::fromCorners(lowerLeft * emsPerTexel, (lowerLeft + extent) * emsPerTexel),
            Rect::fromCorners(inAtlas / Vec2(atlasSide), (inAtlas + extent) / Vec2(atlasSide))};
}

int Font::numberOf(const FontFace& face) const {
    const auto found = std::find_if(faces_.begin(), faces_.end(),
                                    [&](const auto& each) { return each.get() == &face; });
    return static_cast<int>(found - faces_.begin());
}

void Font::describe(TypeBuilder<Font>& type) {
    type.field("files", &Font::files).field("size", &Font::size);
}
ENGINE_REGISTER(Font);

}  // namespace engine
