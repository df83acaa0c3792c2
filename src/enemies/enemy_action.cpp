/*
 * Small helpers for enemy actions that answer facing and range, and start animation groups and
 * report their length.
 */
#include "enemies/enemy_action.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"

namespace quillon {

float facingSign(const NVWalkingGameCharacter& character) {
    return character.facingRight() ? 1.0f : -1.0f;
}

bool targetWithin(const NVWalkingGameCharacter& character, float radius) {
    return character.Target() && glm::length(character.targetRelativePos()) <
                                     std::abs(radius * character.tr().localScale().x);
}

float playGroup(NVAnimationController& animation, int group, bool restart) {
    animation.setCurrentGroup(group, restart);
    return animation.getCurrentAnimsPlayTime();
}

float playGroupOnce(NVAnimationController& animation, int group) {
    animation.playOneTime(group);
    return animation.getCurrentAnimsPlayTime();
}

}  // namespace quillon
