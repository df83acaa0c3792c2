#pragma once

#include "characters/action.hpp"

namespace quillon {

/// Keeps a character busy until something interrupts it.
class NVWCDummyAction : public RequestedAction {
public:
    bool update() override { return true; }
};

}  // namespace quillon
