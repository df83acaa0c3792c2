#pragma once

#include <cstddef>
#include <string_view>

namespace engine {

/// Where `text` stops being UTF-8 as the standard has it (no stray continuation byte, no sequence
/// cut short or longer than it needs, no surrogate, nothing past U+10FFFF): the offset of the first
/// byte that breaks it, or `std::string_view::npos` when all of it is UTF-8.
std::size_t firstNonUtf8(std::string_view text);

}  // namespace engine
