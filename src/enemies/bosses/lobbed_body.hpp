#pragma once

#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Throws a body in an arc toward a target, and always away from whoever knocked it.
class KXRockBossProjectile : public KXModifierPos {
public:
    /// An unlisted port is SetBody. Throw carries the body to fly away from.
    enum class In { SetBody, Throw, SetRandomSpeed, SetLeastSpeed };
    /// Whatever is wired to it must answer the target's body.
    enum class Out { AskForTarget };

    Ref<engine::Body> rb;
    float airTime = 1.0f;
    float minXVel = 3.0f;
    float randomXvel = 2.0f;

    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<KXRockBossProjectile>& type);

private:
    void throwAwayFrom(const engine::Body& knocker);
};

}  // namespace quillon
