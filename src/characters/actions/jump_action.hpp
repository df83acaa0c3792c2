#pragma once

#include <string>

#include "characters/action.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

class NVBaseWalkAction;

/// What a character does while off the ground: it steers, and scrubs its jump clip by how fast it
/// rises or falls.
class NVJumpAction : public KXBaseCharacter2Action, public NVISlotful {
public:
    enum Flags : int { None = 0, DontTurnBack = 1, DontMoveOnAir = 2 };
    enum class ActionType { Jumped, Landed };

    int defaultJumpAnimGroup = 0;
    Flags flags = None;
    Ref<NVBaseWalkAction> walkAction;
    float airWalkVelocity = 0.0f;
    float airWalkForce = 0.0f;
    Vec2 prevVel;
    Vec2 lastGroundLocation;
    Callback<void(ActionType)> stateChanged;

    bool doAction() override;
    void doActionForced() override;
    bool update() override;
    /// Port 1 jumps to a point and answers the time of flight. Any other leaves the ground at the
    /// payload's speed.
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<NVJumpAction>& type);

protected:
    virtual void walkOnAir();
    virtual void startJumpAnim();

    bool allow0Target_ = false;

private:
    void resetJump();
    void updateAnim();

    std::string selectedAnim_;
    float jumpStartVel_ = 0.0f;
};

}  // namespace quillon
