#pragma once

#include <string>

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Plays a video over the whole screen on any input.
class NVMapFullScreenVideoPlayer : public KXModifierPos {
public:
    std::string moviePath;  ///< A local file; a relative path lies in the streaming assets.

    Value handleInput(int port, const Value& payload) override;
    static void describe(engine::TypeBuilder<NVMapFullScreenVideoPlayer>& type);
};

}  // namespace quillon
