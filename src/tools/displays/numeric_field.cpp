#include "tools/displays/numeric_field.hpp"

#include <fmt/format.h>

#include "foundation/data/number_text.hpp"

namespace quillon {

void NumericOnGUI::setValue(double value) {
    value_ = value;
    text_ = fmt::to_string(value);
}

double NumericOnGUI::field(engine::gui::Place place) {
    const std::string edited = engine::gui::textField(text_, place);
    if (const std::optional<double> number = tryParse(edited)) {
        text_ = edited;
        value_ = *number;
    }
    return value_;
}

std::optional<double> NumericOnGUI::tryParse(const std::string& text) {
    return text.empty() ? 0.0 : tryParseNumber<double>(text);
}

}  // namespace quillon
