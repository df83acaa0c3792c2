#pragma once

#include "animation/cutout/animation_interfaces.hpp"
#include "foundation/core.hpp"

namespace quillon {

class TBAnimationController;

/// The base for an enemy that is no walking character, and the maker of detection zones.
class KXSqueezableEnemy : public engine::Component, public ITBAnimationOwner {
public:
    enum class readyAnimation { doesnotMatter, sleep, flying };

    Callback<void(engine::Collider&)> onCollisionStay;
    Ref<engine::Body> rb;
    Ref<engine::BoxCollider> col;
    Ref<TBAnimationController> controller;

    /// These make a child "trigger" that only the hero meets. Sizes are in world units.
    static Ref<engine::CircleCollider> InitTrigger(engine::Transform& parent, float radius,
                                                   Vec3 localPosition);
    static Ref<engine::BoxCollider> InitTrigger(engine::Transform& parent, float width,
                                                float height, Vec3 localPosition);
    Ref<engine::CircleCollider> initTrigger(float radius) const;

    Ref<engine::Transform> Tr() const override;
    Ref<ITBAnimation> anim() const override;

    virtual void goSleep() = 0;
    virtual void getReady(readyAnimation animation) = 0;
    virtual void killedByCharacter() = 0;
    virtual void playAttackAnim() = 0;

    static void describe(engine::TypeBuilder<KXSqueezableEnemy>& type);
};

}  // namespace quillon
