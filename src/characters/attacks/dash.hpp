#pragma once

#include "characters/attacks/attack.hpp"

namespace quillon {

/// A level dash that lasts as long as its clip. The next one needs ground in between.
class NVWCDash : public NVWCBaseAttack {
public:
    float velocity = 15.0f;
    int dashAnimGroup = 0;

    bool canCharge() const;

    bool attack() override { return forceIfAllowed(); }
    bool handleAction() override;
    void doActionForced() override;
    bool update() override;
    void cancel() override;

    static void describe(engine::TypeBuilder<NVWCDash>& type);

private:
    float endTime_ = 0.0f;
    float currentVelocity_ = 0.0f;
};

}  // namespace quillon
