/*
 * Counts `delay` down and, when it runs out, asks the growth manager for a mushroom at the
 * modifier's place, along its rotated up axis. With a finite lifeTime it also schedules that
 * mushroom's early death.
 */
#include "characters/mushrooms/auto_mushroom.hpp"

#include "foundation/actions/wait_sec.hpp"
#include "game/context/level_context.hpp"
#include "input/schemes/base_control.hpp"

namespace quillon {

namespace {

constexpr float rootDepth = 0.01f;

}  // namespace

void KXAutoMushroom::eachFrame() {
    delay -= engine::time::delta();
    if (delay > 0.0f) {
        return;
    }
    // Adding the period keeps the overshoot, so the rhythm doesn't drift: a delay of -0.02 with
    // period 1 becomes 0.98.
    delay += period;

    const Vec2 dir = rot * Vec3(0.0f, 1.0f, 0.0f);
    const Vec2 justUnderground = pos - dir * rootDepth;
    const Ref<KXMushroom2> mushroom =
        KXLevelContext::Shared()->GrowthManager()->GrowMushroom(justUnderground, dir);
    if (!mushroom || lifeTime == engine::infinity) {
        return;
    }
    const auto wilt = [mushroom, life = mushroom->timesGrown()] {
        // The same object may have died and grown again by then; the count differs in that case,
        // and the new life is spared.
        if (mushroom->timesGrown() == life) {
            mushroom->die();
        }
    };
    WaitSec::ExecureDelayed(lifeTime, mushroom->bind(wilt));
}

void KXAutoMushroom::describe(engine::TypeBuilder<KXAutoMushroom>& type) {
    type.base<KXModifierPosRot>()
        .field("period", &KXAutoMushroom::period)
        .field("lifeTime", &KXAutoMushroom::lifeTime)
        .field("delay", &KXAutoMushroom::delay);
}
ENGINE_REGISTER(KXAutoMushroom);

}  // namespace quillon
