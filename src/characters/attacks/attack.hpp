#pragma once

#include "characters/action.hpp"
#include "logic/graph/slotful.hpp"

namespace quillon {

/// An attack: it starts only when asked, in code or through any input port.
class NVWCBaseAttack : public RequestedAction, public NVISlotful {
public:
    /// Answers whether it started or was queued.
    virtual bool attack() = 0;

    Value handleInput(int /*port*/, const Value& /*payload*/) override {
        return attack() ? 1.0f : 0.0f;
    }
};

}  // namespace quillon
