/*
 * Drops mines at a steady period while the down attack is active. handleAction() enables the
 * component, and eachFrame() disables it once that attack is over, so it costs no frames in
 * between.
 */
#include "characters/attacks/mine_line.hpp"

#include "characters/player/player.hpp"
#include "enemies/projectiles/basic_bullet.hpp"
#include "engine/physics/body.hpp"

namespace quillon {

void KXCharacter2DeadlyShieldLine::whenCreated() {
    setEnabled(false);
    mineRes->ensureEffects();
}

bool KXCharacter2DeadlyShieldLine::handleAction() {
    setEnabled(true);
    startTime_ = engine::time::now();
    return true;
}

void KXCharacter2DeadlyShieldLine::eachFrame() {
    if (!chr->downAttack->activeAction()) {
        setEnabled(false);
    } else if (engine::time::now() >= startTime_ + dropMinePeriod) {
        // Adding the period instead of taking the current time keeps the rhythm. From 1.0 with a
        // period of 0.2, a frame at 1.23 drops a mine and the next is due at 1.4.
        startTime_ += dropMinePeriod;
        dropMine();
    }
}

void KXCharacter2DeadlyShieldLine::dropMine() {
    const Vec3 position = engine::toVec3(chr->rb().worldPoint(dropOffset));
    KXBasicBullet::takeFromPool(*mineRes, chr->tr().parent(), position)->setVelocity({});
}

void KXCharacter2DeadlyShieldLine::describe(
    engine::TypeBuilder<KXCharacter2DeadlyShieldLine>& type) {
    type.field("chr", &KXCharacter2DeadlyShieldLine::chr)
        .field("dropMinePeriod", &KXCharacter2DeadlyShieldLine::dropMinePeriod)
        .field("mineRes", &KXCharacter2DeadlyShieldLine::mineRes)
        .field("dropOffset", &KXCharacter2DeadlyShieldLine::dropOffset);
}
ENGINE_REGISTER(KXCharacter2DeadlyShieldLine);

}  // namespace quillon
