#pragma once

#include <vector>

#include "characters/action.hpp"
#include "characters/damage/damagable.hpp"
#include "engine/audio/sound_id.hpp"

namespace quillon {

namespace Norvak {
class Int2IntarrayDictionary;
namespace CollisionDetection {
class Light2DCharacterColor;
}
}  // namespace Norvak

/// Takes a character's hits: it costs health, throws the body back and plays a reaction. The
/// component is enabled, and the character blinks, for as long as it cannot be hurt again.
class NVWCBaseDamagable : public RequestedAction, public IDamagable {
public:
    struct Event {
        Ref<KXSided> sided;
        Ref<engine::Collider> weaopnCol;
    };

    Ref<Norvak::CollisionDetection::Light2DCharacterColor> colorManager;
    /// Sees every hit first, and answers true to take it over.
    Callback<bool(const Event&)> preDamage;
    Vec2 damageThrowVelocity{5.5f, 9.5f};  ///< Its x points backward.
    float invulnurableTime = 1.6f;

    int side() const;
    bool handleDamage(engine::Collider* weaponCol, KXSided* weapon) override;
    void handleDamageForced(engine::Collider* weaponCol, KXSided* weapon, float damage) override;
    /// The hit itself, with no test of any kind.
    void handleDamageDirect(engine::Collider* weaponCol, KXSided* weapon, float damage);
    void makeInvulnurable(float duration);

    bool update() override;

    static void describe(engine::TypeBuilder<NVWCBaseDamagable>& type);

protected:
    void whenCreated() override;

    /// How much of the body's velocity the knock-back replaces.
    virtual float throwWeight() const { return 1.0f; }
    /// Plays the reaction, and answers how long it lasts.
    virtual float onDamage(engine::Collider* weaponCol, KXSided* weapon, float damage) = 0;
    float playReaction(int hurtGroup, int dieGroup);

private:
    void eachFrame() override;
    void whenTriggerEntered(engine::Collider& other) override;

    float releaseTime_ = 0.0f;
    float disableTill_ = 0.0f;
};

/// Reacts with an animation and an event.
class NVWalkingCharacterDamagable : public NVWCBaseDamagable {
public:
    int takeDamageAnimationGroup = 0;
    int dieAnimationGroup = 0;
    KXDamagableWithCallback::Event onTakeDamage;

    static void describe(engine::TypeBuilder<NVWalkingCharacterDamagable>& type);

protected:
    float onDamage(engine::Collider* weaponCol, KXSided* weapon, float damage) override;
};

/// Reacts with a sound, an animation and a knock-back that depend on the attacker's side.
class NVWCExtendedDamagable : public NVWCBaseDamagable {
public:
    /// The entries of one reaction.
    enum Entry { HurtSound, DeathSound, HurtGroup, DeathGroup, Weight };

    Ref<Norvak::Int2IntarrayDictionary> data;  ///< Reactions by side.
    bool playHurtAlways = true;
    /// The reaction to other sides. Sounds may be written by name.
    std::vector<engine::audio::Id> defaultValues;
    Ref<engine::SceneObject> soundObject;

    static float toThrowWeight(int value) { return static_cast<float>(value) * 0.0001f + 1.0f; }

    static void describe(engine::TypeBuilder<NVWCExtendedDamagable>& type);

protected:
    void whenCreated() override;

    float throwWeight() const override { return throwWeight_; }
    float onDamage(engine::Collider* weaponCol, KXSided* weapon, float damage) override;

private:
    std::vector<int> reactionTo(const KXSided* weapon) const;

    float throwWeight_ = 1.0f;
};

}  // namespace quillon
