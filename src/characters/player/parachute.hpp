#pragma once

#include "characters/action.hpp"

namespace quillon {

class NVWalkAction;
class Trigger2DNotifier;

/// Lets an airborne character glide down, and ride the wind.
class KXParachuteAction : public KXBaseCharacter2Action {
public:
    engine::Curve minDownVelocityForInput;  ///< From the command's y to the speed of the fall.
    float maxUpForce = 40.0f;
    Ref<NVWalkAction> walkAction;
    int animGroupIndex = 0;
    float walkVelocity = 0.0f;
    float walkForce = 0.0f;
    Ref<Trigger2DNotifier> windAreaNotifier;  ///< Optional.

    bool doAction() override;
    bool update() override;

    static void describe(engine::TypeBuilder<KXParachuteAction>& type);

private:
    void whenStarted() override;

    void feelWind(engine::Collider& area);

    float extraVelocity_ = 0.0f;
    float extraVelocityEndTime_ = 0.0f;
    bool allow0_ = false;
};

}  // namespace quillon
