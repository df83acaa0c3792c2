#pragma once

#include "game/level/special_modifiers.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

class KXPressureTrigger;
struct PressurePlateData;

/// A plate that is down while something with weight rests on it. One that stays down is pressed
/// again, after a lost life, by the saved state, and what it drives then stands as it was left.
class KXPressurePlate : public WithDepth<KXModifierObj>,
                        public KXSpawnerInterface,
                        public KXOnceOnlyCue {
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

    bool givesOnCue() const override { return oneTime; }
    bool cueCame() const override { return oneTime && staysDown_; }
    void giveAgain() override;

    static void describe(engine::TypeBuilder<KXPressurePlate>& type);

private:
    void eachFrame() override;
    void stateChanged(KXPressureTrigger& sensor);
    void stayDown();

    Ref<engine::SpriteRenderer> sprite_;
    Ref<KXPressureTrigger> sensor_;
    bool staysDown_ = false;
};

}  // namespace quillon
