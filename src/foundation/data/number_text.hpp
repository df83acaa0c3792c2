#pragma once

#include <charconv>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace quillon {

inline std::string_view withoutBlanks(std::string_view text) {
    constexpr std::string_view blanks = " \t\r\n";
    text.remove_prefix(std::min(text.size(), text.find_first_not_of(blanks)));
    return text.substr(0, text.find_last_not_of(blanks) + 1);
}

/// A decimal number with nothing but blanks round it, whatever the locale. None for anything else.
template <class Number>
std::optional<Number> tryParseNumber(std::string_view text) {
    text = withoutBlanks(text);
    const char* end = text.data() + text.size();
    Number value{};
    const auto [stop, error] = std::from_chars(text.data() + text.starts_with('+'), end, value);
    return error == std::errc() && stop == end ? std::optional(value) : std::nullopt;
}

/// Throws when the text is no such number.
template <class Number>
Number parseNumber(std::string_view text) {
    if (const std::optional<Number> value = tryParseNumber<Number>(text)) {
        return *value;
    }
    throw std::invalid_argument("\"" + std::string(text) + "\" is not a number");
}

}  // namespace quillon
