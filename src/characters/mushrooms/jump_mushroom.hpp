#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

class KXJumpMushroom;
class NVFullEffectCash;
class TBAnimationController;

/// The part of a jump mushroom that stands in the level and throws.
class KXJumpMushroomBody : public engine::Component {
public:
    static constexpr float jumpCenterOffset = 1.0f;
    static constexpr float MIN_JUMP_INTERVAL = 0.25f;

    Ref<NVFullEffectCash> effectCash;  ///< Optional.
    int effectIndex = 0;
    Ref<TBAnimationController> animController;  ///< Optional.
    Ref<KXJumpMushroom> modifier;

    void handleTriggerStay(engine::Collider& other);

    static void describe(engine::TypeBuilder<KXJumpMushroomBody>& type);

private:
    void whenCreated() override;

    void playJumpEffect();

    float lastJumpTime_ = -engine::infinity;
};

/// A mushroom that is part of the level, and throws whatever lands on it.
class KXJumpMushroom : public WithDepth<KXModifierObj>, public KXSpawnerInterface {
public:
    /// Both carry the body component.
    enum class Out { ThrewListener = 0, Threw = 1 };

    float throwVelocity = 10.0f;  ///< As under the earth's gravity.
    Ref<KXJumpMushroomBody> body;
    Ref<KXJumpMushroomBody> bodyRes;
    float controlDisabledTime = 0.2f;

    float realThrowVelocty() const;

    void init(KXMap& map) override;
    Ref<engine::Transform> spawnObject(engine::Transform* under) override;

    static void describe(engine::TypeBuilder<KXJumpMushroom>& type);

private:
    Ref<KXJumpMushroomBody> makeBody(engine::Transform* under) const;
};

}  // namespace quillon
