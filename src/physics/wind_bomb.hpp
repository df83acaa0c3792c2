#pragma once

#include "level_objects/effects/effect_part.hpp"
#include "level_objects/effects/full_effect_play_info.hpp"

namespace quillon {

class NVWalkingGameCharacter;

/// A blast, as part of an effect. Its waves come on in turn; each pushes light bodies outward once,
/// and carries off the characters that its side may damage.
class NVWindBomb : public NVFEComponent {
public:
    struct Wave {
        Ref<engine::Collider> col;
        float force = 0.0f;  ///< With 0 or less it only bars bodies from the later waves.

        static void describe(engine::TypeBuilder<Wave>& type);
    };

    /// A body that the running blast has dealt with. Unless it is being carried, it is only barred.
    struct CaughtObject {
        Ref<engine::Body> body;
        float leftTime = -1.0f;
        Vec2 targetVel;
        Ref<NVFullEffect> effect;

        /// One step of carrying. False once that is over.
        bool applyForce(float force);
    };

    Ref<engine::Body> rb;  ///< Kinematic; the centre of the blast.
    std::vector<CaughtObject> banlist;
    float waveDuration = 0.0f;
    std::vector<Wave> waves;
    float extraNetForce = 0.0f;
    float windDuration = 1.0f;  ///< How long a character is carried.
    float targetVel = 6.0f;
    float maxForce = 150.0f;
    float maxMassToEffect = 5.0f;
    NVFullEffectPlayInfo characterEffect;  ///< Follows a carried character.
    int side = 0;

    /// Does nothing while the blast runs.
    void explode();
    void explodeAtPos(Vec3 position);

    bool isLoop() override { return false; }
    void Play() override { explode(); }
    /// A blast runs to its end, whatever becomes of its effect.
    void Stop() override {}
    void Pause() override {}
    bool isVisible() override { return enabled(); }
    Color color() override { return Color::white(); }
    void setColor(Color /*color*/) override {}

    static void describe(engine::TypeBuilder<NVWindBomb>& type);

protected:
    /// Starts carrying a character. `relativePos` points away from the centre.
    virtual void flowCharacter(engine::Body& body, NVWalkingGameCharacter& character,
                               Vec2 relativePos);
    void whenCreated() override;

private:
    void eachPhysicsStep() override;
    void whenTriggerEntered(engine::Collider& other) override;
    void ensure();
    void switchWave(bool on) const;

    float time_ = 0.0f;  ///< Since the present wave came on.
    std::size_t index_ = 0;
    bool ensured_ = false;
};

}  // namespace quillon
