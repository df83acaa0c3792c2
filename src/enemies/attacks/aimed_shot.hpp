#pragma once

#include "characters/action.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

class KXBasicBullet;

/// Fires one bullet when a brain or a port asks for it: at the character's target, at a point
/// relative to the character, or at a point of the world. The bullet keeps its template's layer.
class NVWCSimpleRangeAttack : public RequestedAction, public NVISlotful {
public:
    enum BulletVelocityCalculationMode : int {
        ConstantXVelocity = 1,
        RELATIVE_TARGET = 16,
        CHARACTER_TARGET = 32,  ///< Overrules any point, and no port clears it.
    };
    /// These carry a point. Any other port fires at the character's target.
    enum class In { AtWorldPoint = 1, TurnAndAtRelativePoint, AtRelativePoint };

    Ref<KXBasicBullet> bulletRes;
    int animGroupIndex = 0;
    Vec2 throwOffset;
    float velocity = 0.0f;  ///< The top speed; with ConstantXVelocity, the top horizontal one.
    float angle = 30.0f;
    BulletVelocityCalculationMode velocityMode = {};
    float throwDelay = 0.0f;  ///< Must be above 0.
    Vec3 target;

    bool hasMode(BulletVelocityCalculationMode mode) const { return (velocityMode & mode) != 0; }
    void setMode(BulletVelocityCalculationMode mode, bool on);

    /// These two answer whether it could take over.
    bool handleAction() override;
    bool attackToRelativePos(Vec3 point);

    void doActionForced() override;
    bool update() override;
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<NVWCSimpleRangeAttack>& type);

protected:
    /// None when it is to aim at a target that it has lost.
    virtual Ref<KXBasicBullet> fireBullet(Vec3 point);

private:
    bool attackWith(Vec3 point, BulletVelocityCalculationMode mode, bool on);
    Vec2 launchVelocity(Vec2 offset, float gravity) const;

    float time_ = 0.0f;
    float totalTime_ = 0.0f;
};

/// The same, and it can take back all its bullets that are still flying.
class NVWCRangeAttackWithBulletList : public NVWCSimpleRangeAttack {
public:
    /// The port that does so.
    static constexpr int INPUT_START_ID = 64;

    Value handleInput(int port, const Value& payload) override;

private:
    Ref<KXBasicBullet> fireBullet(Vec3 point) override;

    std::vector<Ref<KXBasicBullet>> bullets_;
};

}  // namespace quillon
