#pragma once

#include <optional>
#include <span>

#include "engine/physics/detail/outline.hpp"

namespace engine::physics::detail {

/// How a body, whose solid `parts` move as one along `direction` (a unit vector), stands at the
/// start of a cast against one outline that stays where it is.
struct CastStart {
    /// Its shape overlaps the other, or touches it.
    bool inside = false;
    /// Where it starts sunk into the other, so that the way it came is its shortest way out,
    /// within its own length that way: where it would rest on it after going back, with the
    /// strike's distance how far back that is. It meets the other at once.
    std::optional<Strike> sunk;
    /// Where it starts sunk into the other and would come out sooner some other way than back, but
    /// moves deeper into it, against the way out that is shortest: that way out, and its normal.
    /// It meets the other at once.
    std::optional<Strike> deeper;

    static CastStart of(std::span<const Outline* const> parts, const Outline& still,
                        Vec2 direction);
};

/// Where the parts, moving `distance` at most along `direction`, come to rest against `still` as
/// the solver holds them, judged edge by edge and corner by corner: what one of them only touches
/// the side of, or starts deep inside, it passes.
std::optional<Strike> restOn(std::span<const Outline* const> parts, const Outline& still,
                             Vec2 direction, float distance);

}  // namespace engine::physics::detail
