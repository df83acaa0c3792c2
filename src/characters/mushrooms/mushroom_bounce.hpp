#pragma once

#include "characters/action.hpp"

namespace quillon {

class KXMushroom2;

/// Throws the hero off a young mushroom that his trigger touches. It also carries his air jump.
class KXCharacter2MushroomJump : public KXBaseCharacter2Action {
public:
    /// Times the walking speed: how much of a run a bounce off the floor can keep. A hero who runs
    /// and bounces goes this much faster than one who walks.
    static constexpr float keptRunLimit = 1.2f;

    Callback<void(KXMushroom2&)> Jump;  ///< Before the velocity is set.
    /// The limits of a throw: times the walking speed in x, and the launch speed in y.
    Vec2 maxMushroomVelRate{2.2f, 1.25f};

    void handleMushroomHit(KXMushroom2* mushroom);

    bool doAction() override { return false; }
    bool update() override { return false; }

    static void describe(engine::TypeBuilder<KXCharacter2MushroomJump>& type);

private:
    void whenTriggerEntered(engine::Collider& other) override;

    Vec2 throwVelocity(const KXMushroom2& mushroom) const;

    float lastJumpTime_ = -engine::infinity;
};

}  // namespace quillon
