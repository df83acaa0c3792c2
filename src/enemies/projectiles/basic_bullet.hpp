#pragma once

#include "foundation/layers.hpp"
#include "level_objects/effects/full_effect_play_info.hpp"
#include "logic/damage/sided.hpp"

namespace quillon {

/// A projectile. It does no damage itself: what it touches reads its side and calls `handleHit`.
class KXBasicBullet : public KXSided {
public:
    enum class AngleMode { lookHorizontal, lookAtVelocity, dontLook };

    Ref<engine::Body> rb;
    float life = 0.0f;  ///< Seconds left to fly; -1 once it has been handed back.
    /// Hands it back to whoever made it. Runs once.
    Callback<void(KXBasicBullet&)> destroyMe;
    AngleMode correctAngle = AngleMode::lookHorizontal;
    Ref<engine::Renderer> visibleControl;  ///< The end effect plays only while this is seen.
    NVFullEffectPlayInfo hitEffect;
    bool dontDisappearOnDamage = false;
    Callback<void(const HitArgs&)> onHit;                   ///< Dropped when it is handed back.
    engine::LayerMask hitLayerMask = layers::walkableMask;  ///< Solids that end the flight.

    /// An instance of `original` from the shared pool, with its full life, at a point of the world.
    /// It goes back to the pool when it dies.
    static Ref<KXBasicBullet> takeFromPool(KXBasicBullet& original, engine::Transform* parent,
                                           Vec3 position);

    engine::Transform& Tr() const { return transform(); }
    Vec2 velocity() const;
    virtual void setVelocity(Vec2 velocity);
    float gravityScale() const;
    void setGravityScale(float scale);
    float damage() const override { return damage_; }
    void setDamage(float value) override { damage_ = value; }

    /// Has `notice` called when it is next handed back.
    void beforeHandingBack(Callback<> notice);
    void destroy();
    void destroyWithEffect();
    void handleHit(const HitArgs& hit) override;
    /// For throwers to call on their template.
    void ensureEffects() const { hitEffect.ensure(); }
    void playEndEffectIfVisible() const;

    static void describe(engine::TypeBuilder<KXBasicBullet>& type);

protected:
    void whenCreated() override;
    void eachPhysicsStep() override;
    void whenTriggerEntered(engine::Collider& other) override;

    virtual void expire() { destroyWithEffect(); }
    virtual void hitSolid(engine::Collider& solid);
    virtual void handedBack() {}

private:
    void updateLook();

    float damage_ = 1.0f;
};

}  // namespace quillon
