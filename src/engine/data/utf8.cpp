#include "engine/data/utf8.hpp"

#include <cstdint>

namespace engine {

std::size_t firstNonUtf8(std::string_view text) {
    for (std::size_t at = 0; at < text.size();) {
        const auto lead = static_cast<std::uint8_t>(text[at]);
        if (lead < 0x80) {
            ++at;
            continue;
        }
        const std::size_t length = lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
        if (length == 0 || lead > 0xF4 || text.size() - at < length) {
            return at;
        }
        // The second byte's range is narrower after some leads: that is what rules out overlong
        // forms, surrogates and code points past U+10FFFF.
        const auto second = static_cast<std::uint8_t>(text[at + 1]);
        const std::uint8_t low = lead == 0xE0 ? 0xA0 : lead == 0xF0 ? 0x90 : 0x80;
        const std::uint8_t high = lead == 0xED ? 0x9F : lead == 0xF4 ? 0x8F : 0xBF;
        if (second < low || second > high) {
            return at;
        }
        for (std::size_t next = 2; next < length; ++next) {
            if ((static_cast<std::uint8_t>(text[at + next]) & 0xC0) != 0x80) {
                return at;
            }
        }
        at += length;
    }
    return std::string_view::npos;
}

}  // namespace engine
