#pragma once

#include "animation/cutout/animation_interfaces.hpp"

namespace quillon {

/// Lets other objects reach an animation. Unless one is authored, it is the first at or below it.
class TBAnimOwner : public engine::Component, public ITBAnimationOwner {
public:
    Ref<engine::Transform> Tr() const override { return transform(); }
    /// Throws for any transform but its own.
    void setTr(Ref<engine::Transform> value);
    Ref<ITBAnimation> anim() const override;
    void setAnim(Ref<ITBAnimation> animation) { anim_ = std::move(animation); }

    static void describe(engine::TypeBuilder<TBAnimOwner>& type);

private:
    Ref<ITBAnimation> anim_;
};

class TBSAnimationOwner : public TBAnimOwner {};

}  // namespace quillon
