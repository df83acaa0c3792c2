#pragma once

#include <vector>

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Keeps releasing copies of a block, and takes back those that leave the level.
/// It spawns by the clock while it is enabled.
class KXObjectSpawner : public KXModifierWithTransform {
public:
    enum class In { Enable, Disable, SpawnNow, SetParent, SetBlock };
    enum class Out { Spawned };

    int maxObjectLimit = 0;      ///< The most copies out at once, by the clock.
    int estimatedMaxObject = 0;  ///< Copies made ahead.
    Ref<KXMapObject> objectToSpawn;
    Vec2 spawnVelocity;
    float period = 0;
    bool initiallyDisabled = false;
    /// Allows `SpawnNow`, which reuses the oldest copy when none is idle.
    bool allowCustomSpawn = false;
    bool resetRotationOnSpawn = false;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    /// Only the first call counts.
    void setObjectToBeSpawned(KXMapObject& block);
    void spawnObject();
    void resetTime() { time_ = period; }
    int count() const { return static_cast<int>(screenObjects_.size()); }

    static void describe(engine::TypeBuilder<KXObjectSpawner>& type);

private:
    void eachFrame() override;

    void addNewObjectToCash();
    void spawnOnRequest();
    void onLieve(KXMapObject& copy, bool keepActive);
    KXMap& level() const;

    bool hasBlock_ = false;
    float time_ = 0;
    std::vector<Ref<KXMapObject>> cash_;
    std::vector<Ref<KXMapObject>> screenObjects_;  ///< Oldest first.
    Ref<KXMap> map_;
};

}  // namespace quillon
