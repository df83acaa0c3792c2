#pragma once

#include "foundation/core.hpp"

namespace quillon::Norvak {

/// Colours that repeat for ever.
class ColorPalette : public engine::Asset {
public:
    std::vector<Color> colors;

    /// Throws when there are no colours.
    Color operator[](std::size_t index) const {
        return colors.at(colors.empty() ? 0 : index % colors.size());
    }

    static void describe(engine::TypeBuilder<ColorPalette>& type);
};

}  // namespace quillon::Norvak
