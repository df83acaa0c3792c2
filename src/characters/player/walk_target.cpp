/*
 * Shows one of three markers where the hero has been sent. walkToTarget() replaces the marker, and
 * eachFrame() then keeps it on the target until the command's position is no longer finite. The
 * component is enabled only while a marker is showing.
 */
#include "characters/player/walk_target.hpp"

#include "characters/player/player.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/tuning/game_values.hpp"
#include "level_objects/effects/full_effect.hpp"

namespace quillon {

namespace {

KXWalkTarget::Anim markerFor(walkType type) {
    switch (type) {
        case walkType::rope:
            return KXWalkTarget::Anim::climbTarget;
        case walkType::air:
            return KXWalkTarget::Anim::walkTargetOnAir;
        case walkType::target:
            return KXWalkTarget::Anim::walkTarget;
        default:
            return KXWalkTarget::Anim::none;
    }
}

}  // namespace

void KXWalkTarget::whenStarted() {
    namespace Cash = ResourceCash::Cash;
    // The order must match the values of Anim, because marker() uses them as indices: ground 0,
    // air 1, rope 2.
    for (const auto& slot :
         {Cash::Quillon_Effect_WalkTargets__walk_target_template_NVFullEffect,
          Cash::Quillon_Effect_WalkTargets__walk_target_air_template_NVFullEffect,
          Cash::Quillon_Effect_WalkTargets__walk_target_rope_template_NVFullEffect}) {
        anims_.push_back(Cash::Instantiate(slot, &transform()));
        anims_.back()->object().setActive(false);
    }
    setEnabled(false);
}

bool KXWalkTarget::walkToTarget(const WalkArgs& command) {
    if (anims_.empty()) {
        return false;
    }
    // The old marker has to be hidden while current_ still names it.
    hide();
    current_ = markerFor(command.type);
    // With control effects hidden the command is still accepted, but no marker appears and the
    // component stays disabled.
    if (current_ != Anim::none && !KXGameValues::Shared()->effectHiddenControlEffects) {
        marker().object().setActive(true);
        setEnabled(true);
    }
    return true;
}

void KXWalkTarget::eachFrame() {
    const WalkArgs& command = chr->WalkTarget();
    if (engine::isFinite(command.pos)) {
        marker().transform().setLocalPosition2D(command.realPos());
    } else {
        hide();
    }
}

// Must not be called while current_ is none: its value of 255 lies outside the list.
NVFullEffect& KXWalkTarget::marker() const {
    return *anims_.at(static_cast<std::size_t>(current_));
}

void KXWalkTarget::hide() {
    if (current_ != Anim::none) {
        setEnabled(false);
        marker().object().setActive(false);
        current_ = Anim::none;
    }
}

void KXWalkTarget::describe(engine::TypeBuilder<KXWalkTarget>& type) {
    type.field("chr", &KXWalkTarget::chr);
}
ENGINE_REGISTER(KXWalkTarget);

}  // namespace quillon
