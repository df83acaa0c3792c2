#pragma once

#include "characters/action.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

class KXBasicBullet;

/// Throws once, at a set moment of its clip, at a target that comes in range.
class NVWalkingCharacterRangedAttack : public NVWalkingCharacterAction, public NVISlotful {
public:
    float detectRadius = 0.0f;
    int animGroupIndex = 0;
    Vec2 throwOffset;  ///< In the character's space.
    float detectionCenterY = 0.0f;
    float randomAttackDelay = 0.0f;  ///< The longest wait before the clip.
    float finishDelay = 0.0f;        ///< After it.
    float throwDelay = 0.0f;         ///< Into it; must be above 0.

    Vec2 detectionCenter() const;
    Vec3 throwPos() const;
    bool started() const { return time_ > 0.0f; }
    bool throwed() const { return time_ >= throwDelay; }

    bool doAction() override;
    void doActionForced() override;
    bool update() override;
    /// Any port asks it to take over, and answers whether it did.
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<NVWalkingCharacterRangedAttack>& type);

protected:
    virtual void throwBullet(Vec2 target) = 0;

    float time_ = 0.0f;  ///< Into the clip.

private:
    Vec2 aimPoint() const;

    float totalTime_ = 0.0f;
};

/// Lobs a bullet at 35 degrees, and always forward.
class KXWalkingCharacterThrower : public NVWalkingCharacterRangedAttack {
public:
    float maxVel = 0.0f;  ///< Negative throws straight ahead, at that speed.
    Ref<KXBasicBullet> bulletRes;

    /// `offset` leads from the throw point to the target.
    virtual Vec2 bulletVel(Vec2 offset) const;

    static void describe(engine::TypeBuilder<KXWalkingCharacterThrower>& type);

protected:
    void whenCreated() override;
    void throwBullet(Vec2 target) override;
};

/// A thrower that, every few throws, throws again at once.
class KXWCMultiSerialThrower : public KXWalkingCharacterThrower {
public:
    int maxRepeatCount = 3;
    int minRepeatCount = 3;
    float attackDelay = 0.0f;

    static void describe(engine::TypeBuilder<KXWCMultiSerialThrower>& type);

private:
    void whenCreated() override;
    void throwBullet(Vec2 target) override;
    void drawCount();

    int nextRepatCount_ = 0;
};

/// Throws a fan of bullets. Its angles are degrees from the world's +x, whichever way it faces.
class KXWCSpreadThrower : public KXWalkingCharacterThrower {
public:
    // For an editor's preview of the paths.
    static constexpr int GIZMOS_SAMPLE_COUNT = 20;
    static constexpr float SIMULATION_TIME = 1.5f;

    int count = 3;
    float minAngle = -35.0f;
    float maxAngle = 35.0f;

    Vec2 bulletVel(Vec2 /*offset*/) const override { return VEL_; }

    static void describe(engine::TypeBuilder<KXWCSpreadThrower>& type);

private:
    void throwBullet(Vec2 target) override;

    Vec2 VEL_;  ///< Of the bullet in hand.
};

}  // namespace quillon
