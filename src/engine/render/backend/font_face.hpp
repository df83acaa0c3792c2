#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine::backend {

/// One typeface file, read through FreeType and HarfBuzz. Lengths are in ems.
class FontFace {
public:
    static constexpr int texelsPerEm = 56;
    /// How far, in texels, a glyph's distance field reaches from its outline.
    static constexpr int fieldReach = 6;

    struct ShapedGlyph {
        std::uint32_t glyph;    ///< 0 when the face lacks the character.
        std::uint32_t cluster;  ///< Index of its character in the shaped text.
        float advance;
        float offsetX;
        float offsetY;
    };

    /// Signed distances to a glyph's outline: 128 on it, more inside. Rows from the top.
    struct DistanceField {
        int width = 0;
        int height = 0;
        int left = 0;  ///< From the pen, in texels.
        int top = 0;   ///< Above the baseline, in texels.
        std::vector<std::uint8_t> distances;
    };

    /// Throws `std::runtime_error` when the bytes are not a scalable typeface.
    explicit FontFace(std::string fileBytes);
    /// The same, sharing bytes that another face opened, which may be on another thread.
    explicit FontFace(std::shared_ptr<const std::string> fileBytes);
    ~FontFace();

    /// The file, to open it again on another thread.
    const std::shared_ptr<const std::string>& bytes() const { return bytes_; }

    float ascent() const;
    float descent() const;  ///< Positive.
    float lineHeight() const;

    /// 0 when the face lacks the character.
    std::uint32_t glyphOf(char32_t character) const;
    float advanceOf(std::uint32_t glyph) const;
    std::vector<ShapedGlyph> shape(std::u32string_view line) const;
    DistanceField render(std::uint32_t glyph) const;

private:
    struct Libraries;

    float inEms(long fontUnits) const;

    std::shared_ptr<const std::string> bytes_;
    std::unique_ptr<Libraries> libraries_;
};

}  // namespace engine::backend
