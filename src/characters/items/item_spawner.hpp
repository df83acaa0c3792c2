#pragma once

#include <cstdint>

#include "characters/items/weapon_data.hpp"
#include "game/level/special_modifiers.hpp"
#include "logic/graph/modifiers.hpp"
#include "physics/contact_notifiers.hpp"

namespace quillon {

class NVFullEffect;

/// A weapon or a shield that lies in the level.
class KXCharacterItemCollectable : public Trigger2DEnterExitNotifier {
public:
    Ref<engine::SpriteRenderer> spriteRenderer;
    Ref<NVFullEffect> effect;          ///< Of being picked up.
    Ref<NVFullEffect> constantEffect;  ///< The glow while it is there.
    Ref<engine::Collider> trigger;

    static void describe(engine::TypeBuilder<KXCharacterItemCollectable>& type);
};

/// Offers the hero a weapon or a shield. He carries it at once, but it is his for good only from
/// the next checkpoint or the end of the level.
class KXCharacterItemSpawner : public KXModifierPos,
                               public KXSpawnerInterface,
                               public KXStatefulInterface {
public:
    enum class state : std::uint8_t {
        NotTaken,
        Taken,
        MyTurn,     ///< Carried, and to be saved at the next checkpoint.
        PreMyTurn,  ///< Carried, and waiting for the checkpoint that it causes itself.
    };
    enum class Out { Accepted = 0 };

    Ref<KXCharacterItemCollectable> item;
    int weaponId = 0;
    ItemType weaponType = ItemType::weapon;
    bool saveGame = true;  ///< Taking it is a checkpoint.

    static Ref<KXWeaponData> weaponData();
    /// Whether a saved byte names one of the states; any other is a damaged save.
    static bool isState(std::uint8_t saved) {
        return saved <= static_cast<std::uint8_t>(state::PreMyTurn);
    }
    void saveWeaponIfNecessary();

    void init(KXMap& level) override;
    SavedState State() const override;
    void setState(const SavedState& saved) override;
    Ref<engine::Transform> spawnObject(engine::Transform* parent) override;
    void updateSpawnedForEditor(engine::Transform& spawned) override;

    static void describe(engine::TypeBuilder<KXCharacterItemSpawner>& type);

private:
    Ref<KXCharacterItemCollectable> makePickup(engine::Transform* parent) const;
    void updateSprite(KXCharacterItemCollectable& pickup) const;
    void offerTo(engine::Collider& toucher);
    void setTaken(float visualDelay, state newState);

    state state_ = state::NotTaken;
    Ref<KXMap> map_;
};

}  // namespace quillon
