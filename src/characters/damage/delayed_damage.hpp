#pragma once

#include "characters/action.hpp"

namespace quillon {

/// Plays a hurt or death animation first, and takes the health only when that has ended.
class KXWCDoNothingOnDeath : public KXBaseCharacter2Action {
public:
    int takeDamageAnimGroup = -1;
    int dieAnimGroup = -1;
    int side = 0;

    bool doAction() override { return false; }
    bool update() override;

    static void describe(engine::TypeBuilder<KXWCDoNothingOnDeath>& type);

private:
    void whenTriggerEntered(engine::Collider& other) override;

    float endTime_ = 0.0f;
    float damage_ = 0.0f;
};

}  // namespace quillon
