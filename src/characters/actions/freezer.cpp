/*
 * Holds many characters still at once by being the active action of each. A freeze begins with
 * initializeFreeze, which sets the end time and empties the list; victims are added after it. When
 * the time is up, the physics step lets them go and gives back the walks saved with them.
 */
#include "characters/actions/freezer.hpp"

#include "animation/controllers/animation_controller.hpp"
#include "characters/walking_character.hpp"
#include "logic/damage/side_data.hpp"

namespace quillon {

void NVWCFreezeMultipleCharacter::initializeFreeze() {
    unfreezeTime_ = engine::time::stepNow() + duration;
    infos_.clear();
    setEnabled(true);
}

bool NVWCFreezeMultipleCharacter::tryAddCharacter(NVWalkingGameCharacter& victim) {
    if (!KXSideData::Shared()->canDamage(side, victim.side) || victim.dead() ||
        !victim.canBeInterruptedByPriority(interruptPriority) ||
        victim.activeAction().as<NVWCFreezeMultipleCharacter>()) {
        return false;
    }

    // Clip, progress and walk are read before the takeover, which may change them. A negative clip
    // means there is none to put back.
    NVAnimationController& animation = victim.animController();
    const int clip = animation.currentAnimId();
    const float progress = clip >= 0 ? animation.currentAnimProgress() : 0.0f;
    infos_.push_back({victim, victim.controller->currentWalk()});

    victim.forcedSetCurrentAction(*this);
    if (clip >= 0) {
        animation.setCurrentAnimId(clip);
        animation.setCurrentAnimProgress(progress);
    }
    animation.setCurrentAnimSpeed(0.0f);
    return true;
}

void NVWCFreezeMultipleCharacter::eachPhysicsStep() {
    if (unfreezeTime_ > engine::time::stepNow()) {
        return;
    }
    // The update answers whether this is enabled, so this ends the action for all that it holds.
    setEnabled(false);
    for (const auto& [chr, walk] : std::exchange(infos_, {})) {
        // A victim may be gone by now, or busy with another action, whose movement the old walk
        // must not disturb.
        if (chr && chr->activeAction() == this) {
            chr->controller->resume(walk);
        }
    }
}

void NVWCFreezeMultipleCharacter::describe(engine::TypeBuilder<NVWCFreezeMultipleCharacter>& type) {
    type.base<KXBaseCharacter2Action>()
        .field("side", &NVWCFreezeMultipleCharacter::side)
        .field("interruptPriority", &NVWCFreezeMultipleCharacter::interruptPriority)
        .field("duration", &NVWCFreezeMultipleCharacter::duration);
}
ENGINE_REGISTER(NVWCFreezeMultipleCharacter);

}  // namespace quillon
