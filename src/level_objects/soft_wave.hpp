#pragma once

#include "foundation/actions/action.hpp"

namespace quillon {

/// A wave of period 1 that is below zero in its first half, and reaches about 0.1 either way.
inline float softWave(float cycles) {
    const float phase = engine::repeat(cycles, 1);
    return AbstractAction::BendProgress(AbstractAction::MoveType::Soft, phase) - phase;
}

}  // namespace quillon
