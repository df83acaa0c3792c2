#pragma once

#include <string>
#include <string_view>

#include "foundation/core.hpp"

/// Measures and wraps text by the advances of its characters, without kerning.
namespace quillon::StringOperations {

constexpr bool isNewLine(char32_t character) {
    return character == U'\n';
}
constexpr bool isSpace(char32_t character) {
    return character == U' ';
}

/// The font's own size over the one that is shown. A size of 0 stands for the font's own.
float localMultiplier(const engine::Font& font, float fontSize);

/// In the mesh's local units. Spaces at the end of a line do not count.
Vec2 getSize(const engine::TextMesh& mesh);
/// Of the widest line, in the mesh's local units.
float getLocalWidth(const engine::TextMesh& mesh);
/// Of the widest line, in units of `fontSize`. None stands for the standard font.
float getLocalWidth(std::string_view text, engine::Font* font, float fontSize);

/// Sets the text, broken into lines no wider than `localWidth`.
void setText(engine::TextMesh& mesh, std::string_view text, float localWidth);
/// Breaks at the last space that fits, or inside a word that is too long. `width` is in font units.
std::string fitString(std::string_view text, engine::Font& font, float width);

}  // namespace quillon::StringOperations
