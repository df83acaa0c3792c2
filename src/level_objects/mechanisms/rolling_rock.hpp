#pragma once

#include "engine/audio/sound_id.hpp"
#include "foundation/layers.hpp"
#include "logic/graph/map_object.hpp"
#include "physics/trampoline.hpp"

namespace quillon {

/// The sounds of a rock that rolls, lands and is thrown. It is heard while its object is seen, and
/// for a second more. Any input makes the sound of a landing.
class KXRollingRockBehaviour : public KXMapComponent, public NVTrampoline::Listener {
public:
    Ref<engine::Body> rb;
    engine::audio::Id akRollStart;
    engine::audio::Id akRollStop;
    engine::audio::Id akHitGround;
    engine::audio::Id akJumpSound;
    engine::LayerMask soundLayer = layers::maskOf(layers::ground, layers::thinGround);
    float minRollAngularSpeedForRoll = 5;
    float hitSoundMinVelocity = 5;

    Value handleInput(int port, const Value& payload) override;

    bool throwedByTrampoline(NVTrampoline* trampoline, NVTrampoline::Mode mode,
                             engine::Collider& thrown, float controlDisabledTime) override;
    Vec3 location() const override;
    void setLocation(Vec3) override {}

    static void describe(engine::TypeBuilder<KXRollingRockBehaviour>& type);

private:
    void onCreate() override;
    void whenDestroyed() override;
    void whenBecameVisible() override;
    void whenBecameInvisible() override;
    void whenCollisionEntered(const engine::Collision& collision) override;
    void whenCollisionExited(const engine::Collision& collision) override;
    void eachPhysicsStep() override;

    bool touching() const;
    bool makesSound(const engine::Collision& collision) const;
    void setRolling(bool rolling);

    float invisibilityTime_ = 0;
    Vec2 lastVelocity_;
    int touchingLayerCount_ = 0;
    float collisionEndTime_ = -1;
    bool playingRollSound_ = false;
};

}  // namespace quillon
