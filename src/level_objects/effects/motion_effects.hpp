#pragma once

#include "foundation/core.hpp"

namespace quillon {

class BaseEffect;

/// Measures how its object moves in each physics step, and drives the effects that follow that.
class EffectUpdater : public engine::Component {
public:
    Vec3 pos;
    Vec3 dpos;     ///< The motion of the last step.
    Vec3 dNormal;  ///< The direction of the last step that had any.
    float dAbsPos = 0.0f;

    void newBaseEffect(BaseEffect& effect);

private:
    void whenCreated() override { pos = transform().position(); }
    void eachPhysicsStep() override;

    std::vector<Ref<BaseEffect>> effects_;
};

/// An effect of motion. Whoever makes one keeps it; it runs for as long as it exists and is
/// enabled.
class BaseEffect : public engine::Object {
public:
    explicit BaseEffect(EffectUpdater& updater);
    /// Adds an updater to the object if it has none.
    explicit BaseEffect(engine::SceneObject& object);

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    engine::Transform& tr() const { return updater_->transform(); }

    virtual void Update() {}

protected:
    const EffectUpdater& updater() const { return *updater_; }

private:
    Ref<EffectUpdater> updater_;
    bool enabled_ = true;
};

/// Keeps a trail the same length at any speed.
class ConstantLengthTrail : public BaseEffect {
public:
    Ref<engine::TrailRenderer> trail;
    float length = 0.0f;
    float maxTime = 100.0f;  ///< How long the trail lasts at rest.

    using BaseEffect::BaseEffect;

    void Update() override;
};

/// Wobbles an object across its direction of travel.
class Turbulance : public BaseEffect {
public:
    float frequency = 0.0f;
    float amplitude = 0.0f;

    using BaseEffect::BaseEffect;

    /// Starts over, about where the object is now.
    void init();
    void Update() override;

private:
    Vec3 basePos_ = tr().localPosition();
    float time_ = 0.0f;
};

/// Counts frames, in rounds of a random length.
class TrailFire : public engine::Component {
public:
    int time = 0;
    int rTime = 30;
    Ref<engine::Transform> dummyTr;

    static void describe(engine::TypeBuilder<TrailFire>& type);

private:
    void eachFrame() override;
};

namespace Effects {

/// Pushes the 3D bodies within reach away, and answers them: once for each of their colliders.
std::vector<Ref<engine::Body3D>> createExplosion(Vec3 position, float radius, float force);

}  // namespace Effects
}  // namespace quillon
