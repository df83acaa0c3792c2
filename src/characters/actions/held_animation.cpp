/*
 * Keeps a character in a clip or a group until a finish time, or until it is interrupted. Both
 * ways in share one routine, which plays nothing unless the character accepts the action.
 */
#include "characters/actions/held_animation.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"

namespace quillon {

bool NVWalkingCharacterPlayAnim::playAnim(int clip, float speed, int atPriority, bool forever) {
    return hold(atPriority, forever,
                [&] { animController().playAnimWithAnimIndex(clip, speed, false); });
}

bool NVWalkingCharacterPlayAnim::playAnimGroup(int group, int atPriority, bool forever) {
    return hold(atPriority, forever, [&] { animController().setCurrentGroup(group); });
}

bool NVWalkingCharacterPlayAnim::hold(int atPriority, bool forever,
                                      engine::FunctionRef<void()> play) {
    // Set before asking, because the request is judged by this priority. It stays changed after a
    // refusal.
    priority_ = atPriority;
    if (!handleAction()) {
        return false;
    }
    play();
    // Read after the play call, so that the length is that of the new animation. The hold ends two
    // steps before it: with steps of 0.02 s, a clip of 1 s is held for 0.96 s.
    FinishTime = forever ? engine::infinity
                         : engine::time::now() + animController().getCurrentAnimsPlayTime() -
                               2.0f * engine::time::stepLength;
    return true;
}

bool NVWalkingCharacterPlayAnim::update() {
    if (engine::time::now() < FinishTime) {
        return true;
    }
    controller().stop();
    return false;
}

ENGINE_REGISTER(NVWalkingCharacterPlayAnim);

}  // namespace quillon
