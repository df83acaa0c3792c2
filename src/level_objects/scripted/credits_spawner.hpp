#pragma once

#include "logic/graph/modifiers.hpp"
#include "logic/level/walk_filter.hpp"

namespace quillon {

class KXCreditsUI;

/// Makes a level the credits: it places the roll, and has the hero stroll past it unless steered.
class KXCreditsSpawner : public WithDepth<KXModifierPos>,
                         public KXSpawnerInterface,
                         public WalkFilter {
public:
    enum class In { SteeringOff, SteeringOn, TakeOverCamera };

    float autoMoveEnterTime = 3;  ///< Seconds without steering before he walks on by himself.
    Ref<KXCreditsUI> creditsUIRes;
    float scale = 1;
    float walkSpeed = 5;
    int walkAnimGroup = 0;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    bool shouldWalk(WalkArgs& command) override;

    Ref<KXCreditsUI> spawnCredits(engine::Transform* parent) const;
    Ref<engine::Transform> spawnObject(engine::Transform* parent) override;

    static void describe(engine::TypeBuilder<KXCreditsSpawner>& type);

private:
    void eachFrame() override;
    void afterFrame() override;

    void setCaracterInput(float x);
    void takeOver(float speedFactor);
    void updateTakeOver(bool first);

    float lastIntentionalMoveTime_ = -engine::infinity;
    bool controlsEnaled_ = true;
    bool cameraTakenOver_ = false;
    float takeOverInput_ = 1;
    Ref<KXMap> map_;
};

}  // namespace quillon
