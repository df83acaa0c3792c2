/*
 * Registers the palette and exposes its colour list as its one described field.
 */
#include "terrain/background/color_palette.hpp"

namespace quillon::Norvak {

void ColorPalette::describe(engine::TypeBuilder<ColorPalette>& type) {
    type.field("colors", &ColorPalette::colors);
}
ENGINE_REGISTER(ColorPalette);

}  // namespace quillon::Norvak
