#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

class KXPressureTrigger;
struct PressurePlateData;

/// A plate that is down while something with weight rests on it.
class KXPressurePlate : public WithDepth<KXModifierObj>, public KXSpawnerInterface {
public:
    enum class Out { Pressed, Released };

    int plateIndex = 0;  ///< Its kind, in KXCustomComponentData.
    float scale = 1;
    bool oneTime = false;  ///< It stays down.

    void init(KXMap& map) override;
    const PressurePlateData& data() const;
    Ref<engine::SpriteRenderer> sprite() const { return sprite_; }

    Ref<engine::SpriteRenderer> generateBody(engine::Transform* under) const;
    Ref<engine::Transform> spawnObject(engine::Transform* under) override;
    void updateSpawnedForEditor(engine::Transform& spawned) override;

    static void describe(engine::TypeBuilder<KXPressurePlate>& type);

private:
    void eachFrame() override;
    void stateChanged(KXPressureTrigger& sensor);

    Ref<engine::SpriteRenderer> sprite_;
    Ref<KXPressureTrigger> sensor_;
};

}  // namespace quillon
