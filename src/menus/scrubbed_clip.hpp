#pragma once

#include "foundation/actions/timed_callbacks.hpp"
#include "foundation/core.hpp"

namespace quillon {

// Screens that work while the game stands still move their clips by hand.

/// Plays a clip at speed 0. Throws when the player has no such clip.
engine::ClipState& playFrozen(engine::ClipPlayer& player, std::string_view clip);

/// Freezes a clip, and runs it from start to end on the clock of `actions`.
NVActionManager::Handle scrubClip(NVActionManager& actions, engine::ClipState& clip,
                                  Callback<> onFinish = {});

}  // namespace quillon
