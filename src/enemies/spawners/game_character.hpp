#pragma once

#include "characters/actions/scripted_animation.hpp"
#include "characters/walking_character.hpp"
#include "game/level/special_modifiers.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Spawns an enemy, and reports on it. The first of them to die pays coins, and one may drop a
/// heal.
class KXGameCharacter : public WithDepth<KXModifierWithTransform>,
                        public KXSpawnerInterface,
                        public KXStatefulInterface,
                        public KXCoinSource {
public:
    enum class Flags { autoStart = 1, disablePhysics = 2, noHealth = 4 };
    enum class In { Spawn, Stop, Destroy, SpawnAt };
    /// With its centre, this node, and its body.
    enum class Out { Died, TargetDetected, Body };

    Ref<NVWalkingCharacterAnim> chrRes;
    bool coinCollected = false;
    bool healCollected = false;
    Ref<NVWalkingCharacterAnim> chr;                      ///< Of the last one spawned.
    std::vector<NVWalkingCharacterAnim::Action> actions;  ///< What it does first, if anything.
    bool flipped = false;
    Flags autoStart = {};
    float health = 1.8f;
    Color color = Color::neutral();
    float scale = 1.0f;

    /// With some luck, throws a heal out of a dead character. Answers whether it did.
    static bool dropHeal(NVWalkingGameCharacter& dead, KXMap& level);

    void init(KXMap& level) override;
    Value handleInput(int port, const Value& payload) override;
    Value triggerOutputForEditor(int port) override;
    Ref<engine::Transform> spawnObject(engine::Transform* under) override;
    void updateSpawnedForEditor(engine::Transform& spawned) override;

    SavedState State() const override { return {coinCollected}; }
    void setState(const SavedState& state) override { coinCollected = state.as<bool>(); }
    int CoinCount() const override;
    void Serialize(std::vector<bool>& bits, int& index) const override;
    void Deserialize(const std::vector<bool>& bits, int& index) override;

    static void describe(engine::TypeBuilder<KXGameCharacter>& type);

private:
    bool hasFlag(Flags flag) const;
    void fire();
    void stop() const;
    void dress(NVWalkingGameCharacter& character) const;
    Ref<engine::Body> spawnedBody() const;
    void handleEvent(NVWalkingGameCharacter& character, NVWalkingGameCharacter::Event event);

    Ref<KXMap> map_;
};

/// Gathers spawned characters, so as to kill them all at once.
class KXGameCharacterCollector : public KXModifierPos {
public:
    /// The first two carry any component of a character.
    enum class In { Add, AddBody, KillAll, Clear };

    std::vector<Ref<NVWalkingCharacterAnim>> characters;

    Value handleInput(int port, const Value& payload) override;

private:
    void killAll();
};

}  // namespace quillon
