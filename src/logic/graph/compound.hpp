#pragma once

#include <string>
#include <utility>
#include <vector>

#include "game/level/map_elements.hpp"
#include "game/level/special_modifiers.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

/// The root of a reusable piece of level, with blocks, modifiers and wiring of its own.
///
/// Its outputs are the piece's inputs, and what is wired into it leaves the piece. A new one is
/// inactive until whoever made it has placed it.
class KXCompoundObject : public KXMapElements {
public:
    /// How an editor shows one port of the piece.
    struct slotInfo {
        std::string name;
        SlotType Type = SlotType::Void;
        SlotType ReturnType = SlotType::Void;
        Ref<SlotfulComponent> slotful;
        int outputSlot = 0;
    };

    ModifierList modifiers;
    ObjectList objects;
    float width = 0;
    int outputConnectionCount = 0;
    int inputConnectionCount = 0;
    Callback<Value(int port, const Value& payload)> inputHandler;

    Value handleInput(int port, const Value& payload) override {
        return inputHandler(port, payload);
    }
    /// Has what leaves the piece come out of the same outputs of `host`.
    void speakThrough(SlotfulComponent& host);

    const ModifierList& Modifiers() const override { return modifiers; }
    void setModifiers(ModifierList list) override { modifiers = std::move(list); }
    const ObjectList& Objects() const override { return objects; }
    void setObjects(ObjectList list) override { objects = std::move(list); }

    static void describe(engine::TypeBuilder<KXCompoundObject>& type);

private:
    void whenCreated() override;
};

/// Places a compound, and stands for it in the level's wiring, saved state and coins.
class NVCompoundInstance : public WithDepth<KXModifierPosRot>,
                           public KXSpawnerInterface,
                           public KXStatefulInterface,
                           public KXCoinSource {
public:
    /// This input spawns a piece. Those below it go into the piece, or wait for there to be one.
    static constexpr int SELF_SLOT_START_INDEX = 10000;

    Ref<KXCompoundObject> res;
    bool autoSpawn = true;  ///< Only such a piece has a saved state and coins.

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    void spawn(KXMap& map);
    Ref<KXCompoundObject> generate(engine::Transform* parent);
    /// The latest piece.
    Ref<KXCompoundObject> instance() const { return instance_; }
    /// Starts a piece that has been placed, as the level root starts the level.
    static void callInitFunctions(KXCompoundObject& piece, KXMap& map);

    SavedState State() const override;
    void setState(const SavedState& state) override;
    void passOnRestored() override;
    int CoinCount() const override;
    void Serialize(std::vector<bool>& bits, int& index) const override;
    void Deserialize(const std::vector<bool>& bits, int& index) override;

    Ref<engine::Transform> spawnObject(engine::Transform* parent) override;
    std::string IconGizmoName() const override { return "Compound_ico"; }
    std::string ToString() const override { return "CI: " + (res ? res->name() : "null"); }

    static void describe(engine::TypeBuilder<NVCompoundInstance>& type);

private:
    using StoredInput = std::pair<int, Value>;

    bool isSaved() const { return autoSpawn && instance_; }
    void storeInput(int port, const Value& payload);

    Ref<KXCompoundObject> instance_;
    KXSpecialModifiers specialModifiers_;
    std::vector<StoredInput> storedInputs_;
    Ref<KXMap> map_;
};

/// Carries the data of several instances of a compound, but takes no part in play.
class NVCompoundInstanceMultiple : public WithDepth<KXModifierPosRot> {
public:
    static constexpr int SELF_SLOT_START_INDEX = NVCompoundInstance::SELF_SLOT_START_INDEX;

    Ref<KXCompoundObject> res;
    std::vector<Ref<KXCompoundObject>> instances;
    int initialSpawnCount = 3;

    static void describe(engine::TypeBuilder<NVCompoundInstanceMultiple>& type);
};

}  // namespace quillon
