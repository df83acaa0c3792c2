#pragma once

#include "characters/action.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

/// Moves a floating or swimming body in any direction, by tilting the ground that its feet report.
class NVFloatAction : public NVWalkingCharacterAction, public NVISlotful {
public:
    int animGroup = 0;

    bool doAction() override;
    void doActionForced() override;
    bool update() override;
    void cancel() override;
    /// Port 1 sets the x of the direction, 2 its y, and any other both.
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<NVFloatAction>& type);

private:
    Vec2 dir_;
    float amount_ = 0.0f;
};

}  // namespace quillon
