#pragma once

#include "foundation/core.hpp"

namespace quillon {

class KXMushroom2;
class NVWalkingGameCharacter;

/// Lets a mushroom that grows right under a character throw it, after which it vanishes.
class KXMushroomJumper : public engine::Component {
public:
    Ref<NVWalkingGameCharacter> character;
    float lifeTime = 1.8f;  ///< From the throw.

    bool timeStarted() const { return leftTime_ >= 0.0f; }
    void handleMushroomHit(KXMushroom2* mushroom);

    static void describe(engine::TypeBuilder<KXMushroomJumper>& type);

private:
    void eachFrame() override;
    void whenCollisionEntered(const engine::Collision& collision) override;
    void whenTriggerEntered(engine::Collider& other) override;

    Ref<KXMushroom2> bannedMushroom_;
    float leftTime_ = -1.0f;
};

}  // namespace quillon
