/*
 * Gives access to an animation that was either set on the owner or is found by searching from its
 * object.
 */
#include "animation/cutout/animation_owner.hpp"

#include "terrain/background/item_interfaces.hpp"

namespace quillon {

void TBAnimOwner::setTr(Ref<engine::Transform> value) {
    requireOwnTransform(*this, std::move(value));
}

Ref<ITBAnimation> TBAnimOwner::anim() const {
    // A found animation is not stored, so each call searches again until one is set.
    return anim_ ? anim_ : componentInChildren<ITBAnimation>(true);
}

void TBAnimOwner::describe(engine::TypeBuilder<TBAnimOwner>& type) {
    type.field("_anim", &TBAnimOwner::anim_);
}
ENGINE_REGISTER(TBAnimOwner);
ENGINE_REGISTER(TBSAnimationOwner);

}  // namespace quillon
