#pragma once

#include "engine/audio/sound_id.hpp"
#include "foundation/core.hpp"

namespace quillon {

struct PressurePlateData;

/// Counts as pressed while a solid body is in its trigger, and for two physics steps more.
class KXPressureTrigger : public engine::Component {
public:
    Callback<void(KXPressureTrigger&)> stateChanged;
    bool ignoreKinematic = true;
    engine::LayerMask ignoreLayers;

    bool State() const { return state_; }
    /// Gives it the sounds of that kind of plate. Without one it is silent.
    void setData(const PressurePlateData& data);

    static void describe(engine::TypeBuilder<KXPressureTrigger>& type);

private:
    void whenCreated() override;
    void whenTriggerStayed(engine::Collider& other) override;
    void eachPhysicsStep() override;

    bool state_ = false;
    int stepsLeft_ = -1;
    Ref<engine::Body> rb_;
    engine::audio::Id pressSound_;
    engine::audio::Id releaseSound_;
};

}  // namespace quillon
