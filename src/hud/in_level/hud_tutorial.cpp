/*
 * Takes the inventory hint from entry to exit. showTutorial enters it at once or, over a paused
 * HUD, leaves it waiting for hudResumed; the next button press then plays it out. prepare has to
 * run first, because showTutorial asks hud_ whether the game is paused.
 */
#include "hud/in_level/hud_tutorial.hpp"

#include "engine/animation/animator.hpp"
#include "engine/ui/canvas.hpp"
#include "hud/in_level/game_hud.hpp"

namespace quillon {
namespace {

constexpr float exitFadeTime = 0.2f;

}  // namespace

void KXHudTutorial::TutorialBlock::describe(engine::TypeBuilder<TutorialBlock>& type) {
    type.field("group", &TutorialBlock::group).field("anim", &TutorialBlock::anim);
}

void KXHudTutorial::describe(engine::TypeBuilder<KXHudTutorial>& type) {
    type.field("inventoryTutorial", &KXHudTutorial::inventoryTutorial);
}
ENGINE_REGISTER(KXHudTutorial);

void KXHudTutorial::TutorialBlock::setActive(bool active) const {
    group->object().setActive(active);
}

void KXHudTutorial::TutorialBlock::doEnterAnim(NVActionManager& actions,
                                               Callback<> onFinish) const {
    setActive(true);
    group->alpha = 0.0f;
    anim->play("enter");
    // The wait follows the playback speed: a state of 1 second at speed 2 finishes after 0.5.
    actions.doTimedAction(anim->stateLength() / anim->speed, {}, std::move(onFinish));
}

void KXHudTutorial::TutorialBlock::doExitAnim(NVActionManager& actions, Callback<> onFinish) const {
    anim->crossFade("exit", exitFadeTime);
    // The callback runs after this method has returned, so it keeps its own copies of the block
    // and of onFinish.
    actions.doTimedAction(anim->stateLength() / anim->speed, {}, [block = *this, onFinish] {
        block.setActive(false);
        onFinish();
    });
}

void KXHudTutorial::prepare(KXGameHud2& hud) {
    hud_ = hud;
    inventoryTutorial.setActive(false);
    active_ = waiting_ = false;
}

void KXHudTutorial::showTutorial(HudState menu) {
    const bool hasHint = menu == HudState::Inventory;
    object().setActive(hasHint);
    if (hasHint) {
        // Hides a hint left over from an earlier call, which would otherwise stay in view while
        // this one waits.
        inventoryTutorial.setActive(false);
        waiting_ = hud_->Paused();
        if (!waiting_) {
            enter();
        }
    }
}

void KXHudTutorial::hudResumed() {
    if (std::exchange(waiting_, false)) {
        enter();
    }
}

void KXHudTutorial::enter() {
    inventoryTutorial.doEnterAnim(hud_->ActionManager());
    active_ = true;
}

void KXHudTutorial::hudButtonPressed() {
    // Clearing the flag while reading it lets a second press do nothing. A press while the hint
    // still waits leaves waiting_ alone.
    if (std::exchange(active_, false)) {
        inventoryTutorial.doExitAnim(hud_->ActionManager());
    }
}

}  // namespace quillon
