/*
 * Collects sticks, buttons and the on-screen joypad into one command a frame and passes it to the
 * hero. Every command sent from here goes through `deliver`, which checks the pause, the level's
 * control bits and the filter, in that order, before `walkToTarget`. The physics step keeps the
 * target, a waiting jump and the allowed axes up to date. `args_` is shared by the frame's work
 * and by `sendFromJoypad`.
 */
#include "input/schemes/joypad_control.hpp"

#include "characters/player/player.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "hud/in_level/game_hud.hpp"
#include "input/joypad/joypad.hpp"
#include "menus/menu_manager.hpp"
#include "platform/storage/data_list_base.hpp"

namespace quillon {

namespace {

bool hudIsPaused() {
    const Ref<KXLevelContext> context = KXLevelContext::Shared();
    const KXMenuManager* menus = context ? context->menuManager.get() : nullptr;
    // With no context, menus or HUD, the game counts as not paused.
    return menus && menus->gameHud && menus->gameHud->Paused();
}

}  // namespace

Ref<KXCharacter2> KXJoypadControl::character() {
    const Ref<KXLevelContext> context = KXLevelContext::Shared();
    const Ref<KXMap> map = context ? context->CurrentMap() : nullptr;
    return map ? map->character : nullptr;
}

bool KXJoypadControl::readyToDoubleJump() {
    return character() && character()->readyToDoubleJump();
}

bool KXJoypadControl::controlTypeUsesTouch() {
    // A bit test, so a mouse counts as touch here.
    return (KXInput::LastControllerType() & (KXInput::TouchScreen | KXInput::Mouse)) != 0;
}

void KXJoypadControl::whenCreated() {
    KXBaseControl::whenCreated();
    args_.type = walkType::direction;
    args_.pos = Vec2(engine::notSet);
    Norvak::Storage::DataList::notifyWhenDatalistsFinishLoading(
        bind(&KXJoypadControl::refreshCurrentUI));
}

void KXJoypadControl::whenStarted() {
    KXBaseControl::whenStarted();
    setManlyEnabled(enabled());
}

void KXJoypadControl::eachFrame() {
    if (!ingameEnabled()) {
        return;
    }
    // The visibility is refreshed on a change of device kind, not in each frame.
    if (controlTypeUsesTouch() != lastControlTypeUsesTouch_) {
        lastControlTypeUsesTouch_ = controlTypeUsesTouch();
        refreshVisibility();
    }

    // Needs an exact match, unlike the bit test for touch.
    const bool ignoreFilters = KXInput::LastControllerType() == KXInput::GameController;
    // Set again in each frame, since the last command may have left a jump or an attack here.
    args_.type = walkType::direction;
    args_.pos = {input_.HorizontalAxis(), input_.VerticalAxis()};
    // A jump is built in `args` too, so in its frame it goes out again in place of the direction.
    readJumpButton(ignoreFilters);
    // Read after the jump, so an attack replaces it in the same frame; the second attack wins over
    // the first.
    if (input_.Attack2()) {
        args_.type = walkType::downgesture;
    } else if (input_.Attack()) {
        args_.type = walkType::attack;
    }
    // The on-screen stick fills in each axis by itself, and only where the other devices are below
    // the threshold. A gamepad pushed sideways can thus be joined by a vertical touch.
    if (currentUI_ && std::abs(args_.pos.x) < InputThreshold) {
        args_.pos.x = currentUI_->xInput();
    }
    if (currentUI_ && std::abs(args_.pos.y) < InputThreshold) {
        args_.pos.y = currentUI_->yInput();
    }
    // Sent even when both axes are 0, which is how the hero learns that the stick was let go.
    fireAction(args_, ignoreFilters);
    lastDirectionInput_ = args_.pos;
}

void KXJoypadControl::eachPhysicsStep() {
    if (!ingameEnabled()) {
        return;
    }
    const Ref<KXCharacter2> player = character();
    // Looked up in each step, because the character changes with the map and may be absent.
    targetCharacter_.setChr(player ? &player->character() : nullptr);
    targetCharacter_.update();
    handleWaitingJumpPulseIfExist();
    updateAllowedAxis();
    if (player && currentUI_) {
        currentUI_->facingRight = player->character().facingRight();
    }
}

InputResult KXJoypadControl::fireAction(WalkArgs command, bool ignoreFilters) {
    return deliver(command, ignoreFilters).result;
}

KXJoypadControl::Delivery KXJoypadControl::deliver(WalkArgs command, bool ignoreFilters) {
    if (hudIsPaused()) {
        // Reported as handled although nothing is sent, so the caller does not treat it as
        // refused.
        return {InputResult::Handled};
    }
    // A gamepad is spared the level's control bits, never its filter: the credits and the
    // scripted runs must hold for every kind of command, whatever sends it.
    if (!ignoreFilters) {
        if (command.type == walkType::attack && !isControlEnabled(Attack)) {
            return {InputResult::CantBeUsed};
        }
        if (command.type == walkType::downgesture && !isControlEnabled(DownAttack)) {
            // Where the down attack is not allowed, the gesture still lets the hero jump down. The
            // filter below sees the changed type.
            command.type = walkType::downJump;
        }
    }
    if (controlFilter && !controlFilter->shouldWalk(command)) {
        // The second value marks a refusal by the filter, as distinct from one by the control
        // bits.
        return {InputResult::CantBeUsed, true};
    }
    return {walkToTarget(command)};
}

bool KXJoypadControl::sendFromJoypad(walkType type) {
    if (!canSendInput()) {
        return false;
    }
    // The position stays as the last frame left it, so an on-screen button acts with the current
    // direction.
    args_.type = type;
    return fireAction(args_, false) == InputResult::Handled;
}

bool KXJoypadControl::doesControlFilterAllowsWalk() {
    // The filter gets `args_` itself, so a change it makes lasts until the fields are next set.
    return !controlFilter || controlFilter->shouldWalk(args_);
}

ENGINE_REGISTER(KXJoypadControl);

}  // namespace quillon
