#pragma once

#include <compare>
#include <concepts>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/fwd.hpp"

namespace engine::audio {

/// Names an event, a switch, a state or a parameter by the 32-bit hash of its name. 0 is none.
struct Id {
    constexpr Id() = default;
    template <std::integral Number>
    constexpr Id(Number number) : value(static_cast<std::uint32_t>(number)) {}
    constexpr Id(std::string_view name) : value(hash(name)) {}
    constexpr Id(const char* name) : value(hash(name)) {}
    Id(const std::string& name) : value(hash(name)) {}

    constexpr explicit operator bool() const { return value != 0; }
    constexpr auto operator<=>(const Id&) const = default;

    /// FNV-1a. The empty name is none.
    static constexpr std::uint32_t hash(std::string_view name) {
        std::uint32_t result = 2166136261U;
        for (const char letter : name) {
            result = (result ^ static_cast<std::uint8_t>(letter)) * 16777619U;
        }
        return name.empty() ? 0 : result;
    }

    /// Authored as a name or a number.
    void readFrom(const Node& node, Reader& reader);

    std::uint32_t value = 0;
};

/// Stands for all the sounds that one posting of an event started. 0 is none.
using PlayingId = std::uint32_t;

}  // namespace engine::audio
