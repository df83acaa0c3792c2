/*
 * Offers a lever's options either as buttons placed in the world or as buttons on the joypad. The
 * world menu builds its buttons once, switched off, and showing or hiding only changes a state and
 * a countdown. Each frame turns that countdown into a progress from 0 to 1 that sets place and
 * scale together, and the menu disables itself once it is fully hidden. The joypad menu keeps just
 * the icons and callbacks, and hands them over whenever it is shown.
 */
#include "level_objects/mechanisms/action_menus.hpp"

#include <cmath>

#include "engine/physics/physics3d.hpp"
#include "game/context/level_context.hpp"
#include "game/resources/resource_cash.hpp"
#include "game/resources/resources.hpp"
#include "input/schemes/joypad_control.hpp"
#include "input/touch/button.hpp"
#include "terrain/background/sprite_items.hpp"

namespace quillon {

namespace {

constexpr float pulseSize = 0.1f;
constexpr float pulseRadiansPerSecond = 2.6f;

KXJoypadControl& joypad() {
    // The cast is dereferenced at once, so this may be called only while the growth manager is a
    // `KXJoypadControl`.
    return *KXLevelContext::Shared()->GrowthManager().as<KXJoypadControl>();
}

}  // namespace

Ref<KXActionMenu> KXActionMenu::construct(engine::Transform& at, OptionCallback itemPressed,
                                          OptionCallback itemReleased,
                                          const std::vector<Ref<engine::Transform>>& optionIcons) {
    const auto menu = at.addComponent<KXActionMenu>();
    menu->itemPressed_ = std::move(itemPressed);
    menu->itemReleased_ = std::move(itemReleased);
    for (const auto& icon : optionIcons) {
        menu->addOption(*icon);
    }
    menu->setOptionsActive(false);
    return menu;
}

void KXActionMenu::addOption(engine::Transform& icon) {
    namespace Cash = ResourceCash::Cash;
    const auto back = Cash::Instantiate(
        Cash::Quillon_map_templates__actionMenuBack_template_SBOrvexSprite, &transform());
    // One scale serves the whole menu: the last back added sets it, and `layOut` applies it evenly
    // on all axes.
    defaultScl_ = back->transform().localScale().x;
    icon.setParent(&back->transform(), engine::Transform::Keep::Local);
    icon.setLocalPosition({0, 0, -0.01f});

    // Taken before the button is added, so options are numbered from 0 in the order of the icons.
    const int index = static_cast<int>(options_.size());
    Button4& button = *options_.emplace_back(back->addComponent<Button4>());
    button.col = back->component<engine::BoxCollider3D>();
    button.setPriority(KXResources::buttonP_actionMenu);
    button.pocket = index;
    button.onPress.add(bind([this, index] { itemPressed_(index); }));
    button.onRelease.add(bind([this, index] {
        // While the menu hides, `hideOptions` has already reported a held option, so its later
        // release is dropped here.
        if (state_ == State::showing) {
            itemReleased_(index);
        }
    }));
}

void KXActionMenu::showOptions() {
    setEnabled(true);
    turnTo(State::showing);
}

void KXActionMenu::hideOptions() {
    const bool wasShowing = state_ == State::showing;
    // The state must change before the loop, or a held button could report its release twice.
    turnTo(State::hiding);
    for (const auto& option : options_) {
        if (wasShowing && option->Pressed()) {
            itemReleased_(option->pocket.asInt());
        }
    }
}

void KXActionMenu::turnTo(State state) {
    if (std::exchange(state_, state) == state) {
        return;
    }
    if (time_ >= 0) {
        // Turning round midway keeps the progress. With 0.1 s of showing left it is 1 - 0.1 / 0.3
        // = 0.67; hiding then starts with 0.2 s left, and 0.2 / 0.3 is 0.67 too.
        time_ = ANIM_TIME - time_;
        return;
    }
    time_ = ANIM_TIME;
    // Placed before they are activated, so the buttons don't appear where the last animation left
    // them.
    layOut(state == State::showing ? 0 : 1);
    setOptionsActive(true);
}

void KXActionMenu::eachFrame() {
    const bool wasMoving = time_ >= 0;
    time_ -= engine::time::delta();
    if (time_ >= 0) {
        layOut(state_ == State::hiding ? time_ / ANIM_TIME : 1 - time_ / ANIM_TIME);
    } else if (state_ == State::showing) {
        // The pulse swings between 0.9 and 1.1. It starts near 1, as `time_` has only just dropped
        // below 0.
        layOut(1, wasMoving ? 1 : 1 + pulseSize * std::sin(pulseRadiansPerSecond * time_));
    } else {
        setOptionsActive(false);
        setEnabled(false);
    }
}

void KXActionMenu::layOut(float progress, float pulse) const {
    // Centres the row: three options stand at -1.3, 0 and 1.3. The signed size keeps an empty menu
    // from wrapping round.
    float x = -ITEM_WIDTH * (std::ssize(options_) - 1) / 2;
    for (const auto& option : options_) {
        option->transform().setLocalPosition(Vec3(x, ITEM_Y_OFFSET, 0) * progress);
        option->transform().setLocalScale(Vec3(defaultScl_ * progress * pulse));
        x += ITEM_WIDTH;
    }
}

void KXActionMenu::setOptionsActive(bool active) const {
    for (const auto& option : options_) {
        option->object().setActive(active);
    }
}
ENGINE_REGISTER(KXActionMenu);

Ref<KXHudActionMenu> KXHudActionMenu::construct(
    engine::Transform& at, OptionCallback itemPressed, OptionCallback itemReleased,
    const std::vector<ManuelTriggerArrow>& optionIcons) {
    const auto menu = at.addComponent<KXHudActionMenu>();
    menu->itemPressed_ = std::move(itemPressed);
    menu->itemReleased_ = std::move(itemReleased);
    menu->icons_ = optionIcons;
    return menu;
}

void KXHudActionMenu::showOptions() {
    joypad().showButtons(icons_, itemPressed_, itemReleased_);
}

void KXHudActionMenu::hideOptions() {
    joypad().hideOptions();
}
ENGINE_REGISTER(KXHudActionMenu);

}  // namespace quillon
