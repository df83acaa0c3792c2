#pragma once

#include "characters/actions/jump_action.hpp"

namespace quillon {

/// The hero's time in the air. A bounce taken in mid-air gets a clip of its own.
class KXCharacter2JumpAction : public NVJumpAction {
public:
    int specialJumpAnimGroup = 0;
    int nextJumpAnim = -1;  ///< A clip for the next take-off only.

    bool update() override;
    void cancel() override;

    static void describe(engine::TypeBuilder<KXCharacter2JumpAction>& type);

private:
    void walkOnAir() override;
    void startJumpAnim() override;

    float lastActiveTime_ = -engine::infinity;
};

}  // namespace quillon
