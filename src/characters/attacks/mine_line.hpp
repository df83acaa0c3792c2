#pragma once

#include "characters/action.hpp"

namespace quillon {

class KXBasicBullet;
class KXCharacter2;

/// A shield's power: it leaves a line of mines behind the down attack.
class KXCharacter2DeadlyShieldLine : public engine::Component, public Norvak::IActionHandler {
public:
    Ref<KXCharacter2> chr;
    float dropMinePeriod = 0.2f;
    Ref<KXBasicBullet> mineRes;
    Vec3 dropOffset;  ///< In the space of the hero's body.

    bool handleAction() override;

    static void describe(engine::TypeBuilder<KXCharacter2DeadlyShieldLine>& type);

private:
    void whenCreated() override;
    void eachFrame() override;

    void dropMine();

    float startTime_ = 0.0f;
};

}  // namespace quillon
