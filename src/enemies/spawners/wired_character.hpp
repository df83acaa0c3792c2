#pragma once

#include "game/level/special_modifiers.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

class NVWalkingGameCharacter;

/// Gives a character's template input ports, each of which leads to a component inside it.
class NVSlotfulCharacter : public engine::Component, public NVISlotful {
public:
    struct SlotData {
        int inputSlotIndex = 0;
        Ref<NVISlotful> slotful;

        static void describe(engine::TypeBuilder<SlotData>& type);
    };

    std::vector<SlotData> slots;
    Ref<engine::Body> rb;

    engine::Transform& tr() const { return transform(); }
    /// A port beyond `slots` does nothing.
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<NVSlotfulCharacter>& type);
};

/// Spawns such a character when the level starts, and passes every input on to it.
class NVSlotfulCharacterSpawner : public WithDepth<KXModifierPos>,
                                  public KXSpawnerInterface,
                                  public KXStatefulInterface {
public:
    /// Authoring one of the last two switches that reward off.
    enum Modes : int { Flipped = 1, HealCollected = 8, CoinCollected = 16 };
    /// Both are fired when the level starts.
    enum class Out { Transform, Body };

    Ref<NVSlotfulCharacter> res;  ///< The template, and after `init` the instance.
    Modes modes = {};

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    Ref<engine::Transform> spawnObject(engine::Transform* under) override;
    void updateSpawnedForEditor(engine::Transform& spawned) override;
    SavedState State() const override { return {hasMode(CoinCollected)}; }
    void setState(const SavedState& state) override { setMode(CoinCollected, state.as<bool>()); }

    static void describe(engine::TypeBuilder<NVSlotfulCharacterSpawner>& type);

private:
    bool hasMode(Modes mode) const { return (modes & mode) != 0; }
    void setMode(Modes mode, bool on) { modes = Modes{on ? modes | mode : modes & ~mode}; }
    void reward(NVWalkingGameCharacter& dead, KXMap& map);
};

}  // namespace quillon
