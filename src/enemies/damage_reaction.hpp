#pragma once

#include "characters/action.hpp"
#include "characters/controller.hpp"
#include "characters/damage/damagable.hpp"
#include "engine/audio/sound_id.hpp"

namespace quillon {

class ITBAnimation;
class KXAmount;
class NVFullEffect;

/// How an enemy takes hits: it flinches once enough damage has piled up, and when it dies it plays
/// its death, drops off the screen and is destroyed.
class KXWalkingCharacterSqueezeDetector : public KXBaseCharacter2Action, public IDamagable {
public:
    /// With exactly two states, the corpse falls during the second.
    int dieAnimGroup = 0;
    int takeDamageAnimGroup = 0;
    float fallVelocity = 0.0f;
    std::string armorNodeName;         ///< Shown while its health is above 1.
    float knockbackResistance = 0.0f;  ///< The damage that it bears without flinching.
    Ref<NVFullEffect> takeHitEffect;   ///< For a hit that it bears.
    KXDamagableWithCallback::Event onTakeDamage;

    KXWalkingCharacterSqueezeDetector() { priority_ = 2; }

    int side() const;
    bool isActive() const { return time_ > 0.0f; }
    Ref<ITBAnimation> anim() const;

    bool doAction() override { return false; }
    bool update() override;
    void cancel() override;

    bool handleDamage(engine::Collider* weaponCol, KXSided* weapon) override;
    /// Deals the weapon's own damage, whatever `damage` says.
    void handleDamageForced(engine::Collider* weaponCol, KXSided* weapon, float damage) override;
    virtual void refreshHealthVisibles();

    static void describe(engine::TypeBuilder<KXWalkingCharacterSqueezeDetector>& type);

private:
    void whenCreated() override;
    void whenEnabled() override { refreshHealthVisibles(); }
    void whenTriggerEntered(engine::Collider& other) override;

    int findArmorNode() const;
    void preNotifyStuff();
    void handleSqueeze(engine::Collider* weaponCol, KXSided& weapon);
    /// Reports a kill to the achievements.
    void notifyStuff(const KXSided& weapon) const;
    void healthChanged(KXAmount& health, float old);
    void flinch();
    void die();
    void fall();

    float time_ = 0.0f;  ///< Left of the reaction.
    float lastDamageTime_ = -engine::infinity;
    float fallTime_ = 0.0f;  ///< Until the corpse falls.
    int armorNodeIndex_ = -1;
    float knockbackAmount_ = 0.0f;
    TBCharacterControllerBase::Walk walk_;  ///< To resume afterwards.
    Ref<NVWalkingCharacterAction> lastActiveAction_;
};

/// The same, and it sets a sound switch by the health that is left.
class KXWalkingCharacteDamagableSoundSwitch : public KXWalkingCharacterSqueezeDetector {
public:
    engine::audio::Id switchGroup;
    std::vector<engine::audio::Id> switchStates;  ///< From health 1 upward.

    void refreshHealthVisibles() override;

    static void describe(engine::TypeBuilder<KXWalkingCharacteDamagableSoundSwitch>& type);
};

}  // namespace quillon
