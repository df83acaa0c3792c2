/*
 * Shows the weapons and shields as two lists of buttons and records the player's choice in the
 * level context's progress. The buttons are built once, after the data lists have loaded; each
 * time the menu is enabled it is marked dirty, and the next frame with lists present refreshes
 * locks and marks. A click goes through equip, which stores the choice, fires the authored event
 * and fills the description. Closing takes two steps: setVisible starts the clip, and
 * onAnimationEnd hides the menu and reports it.
 */
#include "hud/in_level/inventory_menu.hpp"

#include "characters/items/weapon_data.hpp"
#include "engine/animation/animator.hpp"
#include "engine/audio/audio.hpp"
#include "engine/ui/ui.hpp"
#include "game/context/level_context.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/resources/resource_cash.hpp"
#include "level_objects/camera/camera.hpp"

namespace quillon {
namespace {

constexpr float descriptionFadeTime = 0.3f;

}  // namespace

void WeaponMenuItem::describe(engine::TypeBuilder<WeaponMenuItem>& type) {
    type.field("animator", &WeaponMenuItem::animator)
        .field("button", &WeaponMenuItem::button)
        .field("image", &WeaponMenuItem::image);
}
ENGINE_REGISTER(WeaponMenuItem);

// The lock has no field of its own: it is the button's interactable flag, so a locked item also
// cannot be clicked.
bool WeaponMenuItem::locked() const {
    return !button->interactable;
}

void WeaponMenuItem::setLocked(bool isLocked) {
    button->interactable = !isLocked;
}

void WeaponMenuItem::setEquipped(bool isEquipped) {
    // equipped_ changes together with the animator, so a call that arrives too early leaves both
    // as they were, and a later call with the same value still takes effect.
    if (isEquipped != equipped_ && animator->isInitialized()) {
        equipped_ = isEquipped;
        showMark();
    }
}

void WeaponMenuItem::showMark() const {
    animator->play(equipped_ ? "equipped" : "unequipped");
}

void WeaponSelectMenu::List::describe(engine::TypeBuilder<List>& type) {
    type.field("buttonResource", &List::buttonResource)
        .field("buttonsParent", &List::buttonsParent);
}

void WeaponSelectMenu::List::init(const KXWeaponData& data, ItemType kind,
                                  const Callback<void(int)>& onClick) {
    type = kind;
    // The buttons outlive a closing of the menu; building again would add a second set below the
    // same parent.
    if (!buttons.empty()) {
        return;
    }
    // The resource is the pattern for the copies and is hidden itself, so each copy has to be
    // activated after it is made.
    buttonResource->object().setActive(false);
    for (int id = 0; id < data.itemCount(kind); ++id) {
        const auto item = engine::instantiate(buttonResource, &buttonsParent->transform());
        item->object().setActive(true);
        item->image->sprite = data.getItemInfo(kind, id).logo;
        // The id is captured by value, so each button keeps its own. The choice is reported first,
        // and then the mark moves within this list.
        item->button->onClick.add(buttonsParent->bind([this, onClick, id] {
            onClick(id);
            setEquipped(id);
        }));
        buttons.push_back(item);
    }
}

void WeaponSelectMenu::List::refresh(const CharacterProgress& progress) {
    // Buttons were added in id order, so a button's position in the list is its item id.
    for (int id = 0; const Ref<WeaponMenuItem>& item : buttons) {
        item->setLocked(!progress.isItemUnlocked(type, id++));
    }
    setEquipped(progress.getCurrentItem(type));
}

void WeaponSelectMenu::List::setEquipped(int index) {
    equipped = index;
    for (int id = 0; const Ref<WeaponMenuItem>& item : buttons) {
        item->setEquipped(id++ == index);
    }
}

void WeaponSelectMenu::describe(engine::TypeBuilder<WeaponSelectMenu>& type) {
    using Self = WeaponSelectMenu;
    type.field("animator", &Self::animator)
        .field("shieldEventOffset", &Self::shieldEventOffset)
        .field("weaponList", &Self::weaponList)
        .field("shieldList", &Self::shieldList)
        .field("canvas", &Self::canvas)
        .field("descriptionGroup", &Self::descriptionGroup)
        .field("title", &Self::title)
        .field("description", &Self::description)
        .field("weaponEquipped", &Self::weaponEquipped)
        .field("shieldEquipped", &Self::shieldEquipped)
        .field("akOpenEvent", &Self::akOpenEvent)
        .field("akCloseEvent", &Self::akCloseEvent)
        .method("setVisible", &Self::setVisible)
        .method("onAnimationEnd", &Self::onAnimationEnd);
}
ENGINE_REGISTER(WeaponSelectMenu);

Ref<KXWeaponData> WeaponSelectMenu::weaponData() {
    return ResourceCash::Cash::Quillon_menu_templates__weapon_data_asset_KXWeaponData();
}

void WeaponSelectMenu::whenStarted() {
    canvas->setCamera(KXCamera::Shared()->cam());
    // The number of buttons comes from the weapon data, so building waits for the lists to load,
    // which may be after the menu is first enabled.
    Norvak::Storage::DataList::notifyWhenDatalistsFinishLoading(
        bind(&WeaponSelectMenu::buildLists));
}

void WeaponSelectMenu::buildLists() {
    weaponList.init(*weaponData(), ItemType::weapon, bind(&WeaponSelectMenu::equipWeapon));
    shieldList.init(*weaponData(), ItemType::shield, bind(&WeaponSelectMenu::equipShield));
    hasLists_ = true;
}

void WeaponSelectMenu::eachFrame() {
    // hasLists_ is tested first so that the dirty flag survives until there are buttons to
    // refresh; in the other order an early frame would use it up.
    if (hasLists_ && std::exchange(isDirty_, false)) {
        const auto progress = KXLevelContext::Shared()->characterProgress();
        weaponList.refresh(*progress);
        shieldList.refresh(*progress);
    }
}

bool WeaponSelectMenu::shouldShowButton() const {
    const auto progress = KXLevelContext::Shared()->characterProgress();
    // With a single weapon and a single shield there is nothing to choose. Two weapons and one
    // shield are enough for the button.
    return progress->unlockedWeapons.size() > 1 || progress->unlockedShields.size() > 1;
}

void WeaponSelectMenu::setVisible(bool visible) {
    if (visible) {
        object().setActive(true);
        animator->setTrigger("open");
        engine::audio::postEvent(akOpenEvent, object());
        // Each opening starts without a description; the first item equipped brings it back with a
        // fade.
        descriptionGroup->alpha = 0.0f;
        descriptionGroup->object().setActive(false);
    } else if (goActive()) {
        animator->setTrigger("close");
        engine::audio::postEvent(akCloseEvent, object());
        // Marks this as a requested close, so that onAnimationEnd calls onClose once and not for a
        // clip that ends without such a request.
        fireCloseEvent_ = true;
    }
}

void WeaponSelectMenu::onAnimationEnd() {
    object().setActive(false);
    if (std::exchange(fireCloseEvent_, false)) {
        onClose();
    }
}

void WeaponSelectMenu::equipWeapon(int id) {
    equip(ItemType::weapon, id);
}

void WeaponSelectMenu::equipShield(int id) {
    equip(ItemType::shield, id);
}

void WeaponSelectMenu::equip(ItemType type, int id) {
    KXLevelContext& context = *KXLevelContext::Shared();
    const auto progress = context.characterProgress();
    progress->setCurrentItem(type, id);
    context.setCharacterProgress(progress);
    if (type == ItemType::weapon) {
        weaponEquipped(id);
    } else {
        // The offset moves shield ids into a range of their own: with the default 5, shield 2 is
        // sent as 7, while weapon 2 is sent as 2.
        shieldEquipped(id + shieldEventOffset);
    }
    updateDescriptionPanel(type, id);
}

void WeaponSelectMenu::updateDescriptionPanel(ItemType type, int id) {
    // The fade runs for the first choice after opening. Later choices replace the text at full
    // view, without another fade.
    if (!descriptionGroup->object().activeSelf()) {
        descriptionGroup->object().setActive(true);
        startRoutine(fadeDescriptionIn());
    }
    for (const Ref<engine::ui::Text>& text : title) {
        text->text = localized(KXWeaponData::getNameKey(type, id));
    }
    for (const Ref<engine::ui::Text>& text : description) {
        text->text = localized(KXWeaponData::getDescriptionKey(type, id));
    }
}

engine::Routine WeaponSelectMenu::fadeDescriptionIn() {
    // Unscaled time lets the fade go on while game time is stopped. Alpha follows the elapsed time
    // and not the frame count: 0.15 seconds in, it is 0.5. The clamp makes it reach exactly 1,
    // which ends the loop.
    const float start = engine::time::unscaledNow();
    for (descriptionGroup->alpha = 0.0f; descriptionGroup->alpha < 1.0f;) {
        co_await engine::nextFrame();
        descriptionGroup->alpha =
            engine::clamp01((engine::time::unscaledNow() - start) / descriptionFadeTime);
    }
}

}  // namespace quillon
