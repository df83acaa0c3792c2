#pragma once

#include "characters/action.hpp"

namespace quillon {

/// Seconds before the end of its clip that an attack moves on, so that no idle frame shows.
inline constexpr float clipOverlap = 0.025f;

/// 1 while the character faces right, else -1.
float facingSign(const NVWalkingGameCharacter& character);

/// It has a target, whose centre is nearer to its own than `radius` at its present scale.
bool targetWithin(const NVWalkingGameCharacter& character, float radius);

/// Makes the group current, and answers how long its clip lasts.
float playGroup(NVAnimationController& animation, int group, bool restart = false);
/// Plays the group once over the current one, and answers how long that lasts.
float playGroupOnce(NVAnimationController& animation, int group);

/// An action that does its work while it is polled, and never becomes the active one.
class SensingAction : public NVWalkingCharacterAction {
public:
    bool doAction() final {
        sense();
        return false;
    }
    bool update() final { return false; }

private:
    virtual void sense() = 0;
};

}  // namespace quillon
