#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Grows a mushroom where it is placed, again and again.
class KXAutoMushroom : public KXModifierPosRot {
public:
    float period = 1.0f;
    float lifeTime = engine::infinity;  ///< Cuts each mushroom's life short.
    float delay = 0.0f;                 ///< Until the next one.

    static void describe(engine::TypeBuilder<KXAutoMushroom>& type);

private:
    void eachFrame() override;
};

}  // namespace quillon
