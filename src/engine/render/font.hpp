#pragma once

#include <memory>
#include <unordered_map>

#include "engine/core.hpp"
#include "engine/render/texture.hpp"

namespace engine {

namespace backend {
class FontFace;
}
class GlyphWorker;

/// A typeface. Its glyphs are kept as distance fields, so one atlas is crisp at every size.
/// Lay text out with `layOutText`, and draw it with `atlas()` and `shaders::text`.
class Font : public Asset {
public:
    /// A glyph as it is drawn, in ems from the pen.
    struct Glyph {
        Rect area;  ///< Empty for a blank.
        Rect uv;
    };
    /// A glyph in its place along a line, in ems.
    struct PlacedGlyph {
        Glyph glyph;
        int character = 0;  ///< Index into the line.
        float advance = 0.0f;
    };

    /// File names, looked for in the content and then among the system's fonts. Each character is
    /// taken from the first file that has it.
    std::vector<std::string> files{"Quicksand-Bold.ttf", "DejaVuSans.ttf"};
    /// The size of an em in font units, for texts that name no size.
    int size = 32;

    Font();
    ~Font() override;

    /// The font with the defaults above, for texts that name none.
    static Ref<Font> standard();

    bool hasCharacter(char32_t character);
    /// In font units at the font's own size; 0 for a character that it lacks.
    float advanceOf(char32_t character);

    // In ems.
    float ascent();
    float descent();  ///< Positive.
    float lineHeight();

    /// Begins to draw, on other threads, the glyphs that a text will want: `shape` then takes
    /// them up.
    void prepare(std::u32string_view text);
    /// Kerns one line, and adds its glyphs to the atlas.
    std::vector<PlacedGlyph> shape(std::u32string_view line);
    Ref<Texture> atlas();

    static void describe(TypeBuilder<Font>& type);

private:
    using Faces = std::vector<std::unique_ptr<backend::FontFace>>;

    const Faces& faces();
    /// Null when no file has the character.
    const backend::FontFace* faceWith(char32_t character);
    Glyph glyphOf(const backend::FontFace& face, std::uint32_t index);
    Glyph addToAtlas(const backend::FontFace& face, std::uint32_t index);
    int numberOf(const backend::FontFace& face) const;

    Faces faces_;
    bool opened_ = false;
    std::unordered_map<const backend::FontFace*, std::unordered_map<std::uint32_t, Glyph>> glyphs_;
    Ref<Texture> atlas_;
    std::unique_ptr<GlyphWorker> worker_;  ///< None until a text is prepared.
    Vec2i shelfCursor_;
    int shelfHeight_ = 0;
};

/// From the content, or else from among the system's fonts. Throws as `readContentFile` does for
/// a content file that cannot be read.
std::optional<std::string> readFontFile(const std::string& name);

}  // namespace engine
