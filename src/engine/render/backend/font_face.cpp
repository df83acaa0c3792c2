/*
 * Opens one typeface twice over the same bytes: FreeType gives metrics and glyph images, HarfBuzz
 * gives advances and shaping. Text goes through `shape`, whose glyph indices can then be passed to
 * `render`. Metrics and positions pass through `inEms`, while the distance fields stay in texels.
 */
#include "engine/render/backend/font_face.hpp"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_MODULE_H
#include <hb.h>

#include <cstring>
#include <stdexcept>

namespace engine::backend {

struct FontFace::Libraries {
    FT_Library freeType = nullptr;
    FT_Face face = nullptr;
    hb_font_t* shaper = nullptr;

    // Closing the FreeType library also frees the face opened from it. Handles still null, after a
    // constructor that failed half-way, are accepted by both calls.
    ~Libraries() {
        hb_font_destroy(shaper);
        FT_Done_FreeType(freeType);
    }
};

FontFace::FontFace(std::string fileBytes)
    : FontFace(std::make_shared<const std::string>(std::move(fileBytes))) {}

FontFace::FontFace(std::shared_ptr<const std::string> fileBytes)
    : bytes_(std::move(fileBytes)), libraries_(std::make_unique<Libraries>()) {
    // Both libraries read the bytes in place, so the bytes must outlive them: `bytes_` is declared
    // before `libraries_` and therefore destroyed after it.
    auto& [freeType, face, shaper] = *libraries_;
    const auto* data = reinterpret_cast<const FT_Byte*>(bytes_->data());
    if (FT_Init_FreeType(&freeType) != 0 ||
        FT_New_Memory_Face(freeType, data, static_cast<FT_Long>(bytes_->size()), 0, &face) != 0 ||
        !FT_IS_SCALABLE(face) || FT_Set_Pixel_Sizes(face, 0, texelsPerEm) != 0) {
        // `libraries_` is already built here, so throwing still frees what was opened.
        throw std::runtime_error("not a scalable typeface");
    }
    // Sets the margin for the renderer that makes fields from bitmaps, which is the one `render`
    // ends up using.
    FT_Property_Set(freeType, "bsdf", "spread", &fieldReach);

    hb_blob_t* blob = hb_blob_create(bytes_->data(), static_cast<unsigned>(bytes_->size()),
                                     HB_MEMORY_MODE_READONLY, nullptr, nullptr);
    hb_face_t* shapedFace = hb_face_create(blob, 0);
    // A new HarfBuzz font is scaled to the face's units per em, so its positions are in font
    // units, as `inEms` expects.
    shaper = hb_font_create(shapedFace);
    // The font keeps a reference to the face, and the face to the blob; only the local references
    // are dropped.
    hb_face_destroy(shapedFace);
    hb_blob_destroy(blob);
}

FontFace::~FontFace() = default;

float FontFace::inEms(long fontUnits) const {
    // With 2048 units per em, an advance of 1024 is 0.5.
    return static_cast<float>(fontUnits) / libraries_->face->units_per_EM;
}

float FontFace::ascent() const {
    return inEms(libraries_->face->ascender);
}

float FontFace::descent() const {
    // FreeType gives the descender as negative below the baseline, hence the sign.
    return -inEms(libraries_->face->descender);
}

float FontFace::lineHeight() const {
    return inEms(libraries_->face->height);
}

std::uint32_t FontFace::glyphOf(char32_t character) const {
    return FT_Get_Char_Index(libraries_->face, character);
}

float FontFace::advanceOf(std::uint32_t glyph) const {
    return inEms(hb_font_get_glyph_h_advance(libraries_->shaper, glyph));
}

std::vector<FontFace::ShapedGlyph> FontFace::shape(std::u32string_view line) const {
    const std::unique_ptr<hb_buffer_t, decltype(&hb_buffer_destroy)> buffer(hb_buffer_create(),
                                                                            hb_buffer_destroy);
    const int length = static_cast<int>(line.size());
    hb_buffer_add_utf32(buffer.get(), reinterpret_cast<const std::uint32_t*>(line.data()), length,
                        0, length);
    // Shaping needs a direction and script, which are guessed here from the characters themselves.
    hb_buffer_guess_segment_properties(buffer.get());
    // Without ligatures every character keeps a place of its own for a caret to stand at.
    const hb_feature_t noLigatures{HB_TAG('l', 'i', 'g', 'a'), 0, HB_FEATURE_GLOBAL_START,
                                   HB_FEATURE_GLOBAL_END};
    hb_shape(libraries_->shaper, buffer.get(), &noLigatures, 1);

    unsigned count = 0;
    const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buffer.get(), &count);
    const hb_glyph_position_t* places = hb_buffer_get_glyph_positions(buffer.get(), nullptr);
    std::vector<ShapedGlyph> glyphs;
    for (unsigned i = 0; i < count; ++i) {
        // After shaping, `codepoint` holds a glyph index and no longer a character. There may be
        // more or fewer glyphs than characters, so `cluster` is the way back to the text.
        glyphs.push_back({infos[i].codepoint, infos[i].cluster, inEms(places[i].x_advance),
                          inEms(places[i].x_offset), inEms(places[i].y_offset)});
    }
    return glyphs;
}

FontFace::DistanceField FontFace::render(std::uint32_t glyph) const {
    FT_Face face = libraries_->face;
    // Going through a bitmap first copes with overlapping contours.
    if (FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING | FT_LOAD_RENDER) != 0 ||
        face->glyph->bitmap.width == 0 || FT_Render_Glyph(face->glyph, FT_RENDER_MODE_SDF) != 0) {
        // A glyph without ink, such as a space, ends here too: its empty field is no error.
        return {};
    }
    // The field is wider than the glyph by the reach on each side: 10 texels of ink become 22. The
    // slot's left and top include that margin.
    const FT_Bitmap& bitmap = face->glyph->bitmap;
    DistanceField field{static_cast<int>(bitmap.width), static_cast<int>(bitmap.rows),
                        face->glyph->bitmap_left, face->glyph->bitmap_top,
                        std::vector<std::uint8_t>(bitmap.width * bitmap.rows)};
    for (int row = 0; row < field.height; ++row) {
        // Rows in the bitmap lie `pitch` bytes apart, which may exceed the width, while
        // `distances` is packed.
        std::memcpy(&field.distances[row * field.width], bitmap.buffer + row * bitmap.pitch,
                    field.width);
    }
    return field;
}

}  // namespace engine::backend
