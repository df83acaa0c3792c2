#pragma once

#include "animation/cutout/animation_interfaces.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

class NVFullEffect;
class NVFullEffectCash;

/// Something that breathes fire, when its node says so.
class KXDangerZoneBody : public engine::Component, public ITBAnimationOwner {
public:
    /// Indexes into `animIndexes`.
    enum Clip { waitingClip, firingClip, coolingClip };

    Ref<engine::Collider> bodyCol;
    Ref<engine::Collider> dangerCol;  ///< On an object of its own.
    int fullEffectId = -1;            ///< The fire, in `effectGenerator`; below 0 for none.
    Ref<NVFullEffectCash> effectGenerator;
    std::array<int, 3> animIndexes{};

    Ref<engine::Transform> Tr() const override { return transform(); }
    Ref<ITBAnimation> anim() const override { return anim_; }
    bool FireEffectEnabled() const;
    void setFireEffectEnabled(bool enabled) const;

    /// These two stretch their clips over `seconds`.
    void burn(float seconds) const;
    void rest(float seconds) const;

    static void describe(engine::TypeBuilder<KXDangerZoneBody>& type);

private:
    void whenCreated() override;

    Ref<ITBAnimation> anim_;
    Ref<NVFullEffect> fireEffect_;
};

/// Places a fire breather, and has it wait and burn by turns.
class KXDangerZone : public KXModifierObj, public KXSpawnerInterface {
public:
    /// The last two do nothing until the input.
    enum class Mode { Periodic, Manuel, DisabledPeriodic };
    enum class In { Start };

    Ref<KXDangerZoneBody> bodyRes;
    Ref<KXDangerZoneBody> body;
    float fireTime = 1.0f;
    float waitTime = 1.5f;
    Mode mode = Mode::Periodic;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;
    Ref<engine::Transform> spawnObject(engine::Transform* under) override;

    static void describe(engine::TypeBuilder<KXDangerZone>& type);

private:
    void whenCreated() override { setEnabled(false); }
    void eachFrame() override;
    Ref<KXDangerZoneBody> makeBody(engine::Transform* under) const;

    float time_ = 0.0f;  ///< Counts up to 0 while it burns, and on from there while it waits.
};

}  // namespace quillon
