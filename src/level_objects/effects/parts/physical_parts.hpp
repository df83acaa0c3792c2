#pragma once

#include <set>

#include "level_objects/effects/effect_part.hpp"
#include "level_objects/effects/full_effect_play_info.hpp"

namespace quillon {

class NVWCFreezeMultipleCharacter;

/// Freezes the characters that its trigger catches in the first physics steps of its effect.
class NVFECharacterFreezerBomb : public NVFEComponent {
public:
    static constexpr int STATE_UPDATE_COUNT = 2;

    Ref<engine::Collider> trigger;
    Ref<NVWCFreezeMultipleCharacter> freezer;
    NVFullEffectPlayInfo buffEffect;  ///< Plays on each of them.

    void Play() override;
    void Stop() override { setCatching(false); }
    bool isVisible() override;

    static void describe(engine::TypeBuilder<NVFECharacterFreezerBomb>& type);

private:
    void setUp() override;
    void eachPhysicsStep() override;
    void whenTriggerEntered(engine::Collider& other) override;

    void setCatching(bool catching);

    int leftUpdateCount_ = 0;
    std::set<int> caughtBodies_;  ///< By instance id.
};

/// Ties bodies to the ground below it with slider joints, for the joints' motors to push them.
class KXGroundPusherEffect : public NVFEComponent {
public:
    struct pusherBody {
        Ref<engine::Body> rb;
        Ref<engine::SliderJoint> sj;
        Vec2 offset;            ///< Its local position at the start.
        float rotation = 0.0f;  ///< Of the slider, in degrees.

        static void describe(engine::TypeBuilder<pusherBody>& type);
    };

    float duration = 0.0f;
    std::vector<pusherBody> bodies;
    float groundCheckDistance = 0.5f;

    void Play() override;
    bool isVisible() override { return engine::time::now() < endTime_; }

    static void describe(engine::TypeBuilder<KXGroundPusherEffect>& type);

private:
    engine::Routine connectNextFrame(Ref<engine::Body> ground);

    float endTime_ = -1.0f;
};

}  // namespace quillon
