#pragma once

#include "engine/gui/gui.hpp"

namespace quillon {

/// A field of the immediate-mode GUI that takes nothing but a number.
class NumericOnGUI {
public:
    double Value() const { return value_; }
    void setValue(double value);

    /// Draws it, and answers the number.
    double field(engine::gui::Place place = {});
    /// An empty text is 0.
    static std::optional<double> tryParse(const std::string& text);

private:
    std::string text_;
    double value_ = 0.0;
};

}  // namespace quillon
