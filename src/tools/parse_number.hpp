#pragma once

#include <charconv>
#include <optional>
#include <string_view>

namespace quillon {

/// None unless the whole text is a number of that type.
template <class T>
std::optional<T> parseNumber(std::string_view text) {
    T number{};
    const char* const end = text.data() + text.size();
    const std::from_chars_result parsed = std::from_chars(text.data(), end, number);
    return parsed.ec == std::errc() && parsed.ptr == end ? std::optional(number) : std::nullopt;
}

}  // namespace quillon
