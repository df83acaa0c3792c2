#pragma once

#include <vector>

#include "characters/action.hpp"

namespace quillon {

/// Jumps when asked, in a different style each time until the character lands. List it among the
/// polled actions: that is how it gives the body its own gravity back.
class KXWCMultyJumpAction : public KXBaseCharacter2Action {
public:
    struct JumpStyle {
        float jumpVelocity = 20.0f;
        float gravityScaleMultipayer = 1.0f;

        static void describe(engine::TypeBuilder<JumpStyle>& type);
    };

    std::vector<JumpStyle> jumpStyles{1};  ///< The first is for the ground.
    float minJumpDelay = 0.2f;
    AuthoredEvent<int> onJump;  ///< With the index of the style.

    /// `index` gets the style that it would jump in, or -1.
    bool canJump(int& index) const;
    void jump();
    void jumpIfCanInterrupt();

    bool handleAction() override;
    bool doAction() override;
    void doActionForced() override { jump(); }
    bool update() override { return false; }

    static void describe(engine::TypeBuilder<KXWCMultyJumpAction>& type);

private:
    void whenStarted() override;

    int nextJumpIndex_ = 0;
    float lastJumpTime_ = -engine::infinity;
    float defaultGravityScale_ = 1.0f;
};

}  // namespace quillon
