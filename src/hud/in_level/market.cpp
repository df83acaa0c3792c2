/*
 * Sells weapons and shields at a market stand and equips those already owned. setItems chooses the
 * wares and fills a pool of reusable cells, showItems flies the panel out of the stand, and hide
 * plays it back before calling onClose. One flag, animationPlaying_, covers opening and closing,
 * and while it is set purchases and further calls to hide are turned away. Coins and ownership
 * live in the level context's progress, which is read afresh for each operation. prepare has to
 * come before the rest, since it stores the HUD and makes the first cells.
 */
#include "hud/in_level/market.hpp"

#include "characters/items/weapon_data.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/audio/audio.hpp"
#include "engine/render/camera.hpp"
#include "engine/ui/ui.hpp"
#include "foundation/scene/extensions.hpp"
#include "game/context/level_context.hpp"
#include "game/level/map.hpp"
#include "game/localization/localization_strings.hpp"
#include "game/tuning/game_values.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/in_level/inventory_menu.hpp"
#include "hud/in_level/market_cell.hpp"
#include "level_objects/camera/camera.hpp"
#include "platform/social/achievements.hpp"

namespace quillon {
namespace {

using ItemInfo = KXMarketItemSet::ItemInfo;

std::shared_ptr<CharacterProgress> progress() {
    return KXLevelContext::Shared()->characterProgress();
}

bool isOwned(const ItemInfo& item) {
    return progress()->isItemUnlocked(item.type, item.itemId);
}

std::vector<ItemInfo> itemsToList(const KXMarketItemSet& itemSet) {
    const KXGameValues& values = *KXGameValues::Shared();
    const auto forSale = std::ranges::count_if(itemSet.items, std::not_fn(isOwned));
    // Places left for owned items once those for sale are counted. With a minimum of 4 and 3 for
    // sale, one owned item is listed; with 5 for sale the value is -1 and none is.
    auto roomForOwned = values.uiMinNumberOfMarketItems - forSale;
    std::vector<ItemInfo> listed;
    for (const ItemInfo& item : itemSet.items) {
        const bool hasRoom = std::ssize(listed) < values.uiMaxNumberOfMarketItems;
        // The count goes down just for an owned item that still has room, because the earlier
        // tests cut the expression short. The items keep the order of the set.
        if (hasRoom && (!isOwned(item) || roomForOwned-- > 0)) {
            listed.push_back(item);
        }
    }
    return listed;
}

// Changes both the running map and the given record, so that what the character carries agrees
// with the progress.
void equip(const ItemInfo& item, CharacterProgress& record) {
    KXLevelContext::Shared()->CurrentMap()->setCharacterItemSilent(item.type, item.itemId);
    record.setCurrentItem(item.type, item.itemId);
}

void updateAchievement(ItemType type) {
    if (const Ref<KXAchievements> achievements = KXAchievements::Shared()) {
        // Converted to float so that the division keeps its fraction: 3 of 4 weapons report 0.75,
        // where whole numbers would give 0.
        const auto owned = static_cast<float>(progress()->unlockedItems(type).size());
        const auto all = static_cast<float>(WeaponSelectMenu::weaponData()->itemCount(type));
        achievements->breakAcievement(type == ItemType::weapon ? "all_weapons" : "all_shields",
                                      owned / all);
    }
}

}  // namespace

void KXMarketHud::describe(engine::TypeBuilder<KXMarketHud>& type) {
    using Self = KXMarketHud;
    type.field("canvas", &Self::canvas)
        .field("animatingParent", &Self::animatingParent)
        .field("openAnimationCurve", &Self::openAnimationCurve)
        .field("elementRes", &Self::elementRes)
        .field("anim", &Self::anim)
        .field("openAnimationName", &Self::openAnimationName)
        .field("closeAnimationName", &Self::closeAnimationName)
        .field("notEnoughMoneyAnim", &Self::notEnoughMoneyAnim)
        .field("buyAnim", &Self::buyAnim)
        .field("totalCoinText", &Self::totalCoinText)
        .field("decreasingAmountText", &Self::decreasingAmountText)
        .field("descriptionNameChange", &Self::descriptionNameChange)
        .field("descriptionTextChange", &Self::descriptionTextChange)
        .field("buyButtonEnableStateChange", &Self::buyButtonEnableStateChange)
        .field("descriptionParent", &Self::descriptionParent)
        .field("akOpen", &Self::akOpen)
        .field("akClose", &Self::akClose)
        .field("akElementSelect", &Self::akElementSelect)
        .field("akBuyCofirm", &Self::akBuyCofirm)
        .field("akBuyWrong", &Self::akBuyWrong)
        .method("reflectionElementClick", &Self::reflectionElementClick)
        .method("reflectionBuy", &Self::reflectionBuy)
        .method("reflectionClose", &Self::reflectionClose)
        .method("closeAnimEnd", &Self::closeAnimEnd);
}
ENGINE_REGISTER(KXMarketHud);

void KXMarketHud::prepare(KXGameHud2& hud) {
    hud_ = hud;
    elementRes->object().setActive(false);
    setMinimumCashCount(CASHED_ELEMENT_COUNT);
    object().setActive(false);
    canvas->setCamera(KXCamera::Shared()->cam());
    anim->stop();
    animationPlaying_ = false;
    decreasingAmountText->object().setActive(false);
}

// The pool grows and never shrinks; a stand with fewer wares leaves the extra cells hidden. Copies
// go under the template's own parent, beside it.
void KXMarketHud::setMinimumCashCount(std::size_t count) {
    while (elementCash_.size() < count) {
        elementCash_.push_back(engine::instantiate(elementRes, elementRes->transform().parent()));
    }
}

void KXMarketHud::setItems(KXMarketItemSet& itemSet, Vec3 standPosition) {
    marketGuyPos_ = standPosition;
    totalCoinText->text = std::to_string(progress()->Coin());
    const std::vector<ItemInfo> listed = itemsToList(itemSet);
    setMinimumCashCount(listed.size());
    for (std::size_t i = 0; i < elementCash_.size(); ++i) {
        // Wares fill the pool from the front, which lets firstWare judge by the first cell alone
        // whether anything is listed.
        elementCash_[i]->object().setActive(i < listed.size());
        if (i < listed.size()) {
            elementCash_[i]->refresh(*this, itemSet, listed[i]);
        }
    }
    // The cells now stand for other items, so a selection from the previous stand must not carry
    // over.
    setSelectedItem(nullptr, false);
}

Ref<engine::ui::Selectable> KXMarketHud::firstWare() const {
    const bool listed = !elementCash_.empty() && elementCash_.front()->object().activeSelf();
    return listed ? elementCash_.front()->component<engine::ui::Selectable>() : nullptr;
}

void KXMarketHud::showItems() {
    // Set before the clip starts and cleared by its end, so nothing can be bought while the panel
    // is still in flight.
    animationPlaying_ = true;
    object().setActive(true);
    post(akOpen);
    hud_->playAnim(*anim, openAnimationName, bind(&KXMarketHud::flyFromStand),
                   bind([this] { animationPlaying_ = false; }));
}

void KXMarketHud::flyFromStand(float progress) const {
    const Vec3 eye = canvas->camera()->transform().position();
    // Projects the stand onto the parent's plane along the ray from the camera, which puts the
    // panel's start over the stand on the screen.
    const Vec2 stand = OrvexExtensionMethods::localZPanelOffset(*animatingParent->parent(),
                                                                {eye, marketGuyPos_ - eye});
    // The offset shrinks as the curve rises: at a curve value of 0.25 the panel is still 75
    // percent of the way out, and at 1 it is home.
    animatingParent->setLocalPosition(
        engine::toVec3(stand * (1.0f - openAnimationCurve.evaluate(progress))));
}

void KXMarketHud::hide() {
    // A hidden panel returns before the flag is touched. Otherwise the exchange both tests and
    // sets it, so a second call during the closing clip does not start it again. The flag then
    // stays set until a later opening ends or prepare runs.
    if (!object().activeSelf() || std::exchange(animationPlaying_, true)) {
        return;
    }
    post(akClose);
    hud_->playAnim(*anim, closeAnimationName, {}, bind([this] {
        // In this order, as closing may open a market that was waiting.
        object().setActive(false);
        onClose();
    }));
}

void KXMarketHud::reflectionClose() {
    hud_->pauseClick();
}

void KXMarketHud::reflectionElementClick(KxMarketMenuItem* cell) {
    post(akElementSelect);
    setSelectedItem(cell, true);
}

void KXMarketHud::setSelectedItem(KxMarketMenuItem* cell, bool animated) {
    // A second click on the selected cell changes nothing. A null cell passes this test, so
    // clearing the selection also hides the description when nothing was selected.
    if (cell && selectedItem_ == cell) {
        return;
    }
    // The old cell is released before the new one is marked, so two cells are never marked by this
    // method at once.
    if (const Ref<KxMarketMenuItem> previous = std::exchange(selectedItem_, cell)) {
        previous->setSelected(false, animated);
    }
    descriptionParent->setActive(cell != nullptr);
    if (cell) {
        const ItemInfo& item = cell->Item();
        cell->setSelected(true, animated);
        descriptionNameChange(localized(KXWeaponData::getNameKey(item.type, item.itemId)));
        descriptionTextChange(localized(KXWeaponData::getDescriptionKey(item.type, item.itemId)));
        // An owned item cannot be bought again, so its button is disabled.
        buyButtonEnableStateChange(!cell->Owned());
    }
}

void KXMarketHud::reflectionBuy() {
    if (selectedItem_) {
        selectedItem_->reflectionBuyItem();
    }
}

bool KXMarketHud::buyItem(const KXMarketItemSet& itemSet, const ItemInfo& item) {
    if (animationPlaying_) {
        return false;
    }
    const int price = itemSet.cost(item);
    // Having exactly the price is enough: 50 coins buy an item that costs 50 and leave 0.
    if (progress()->Coin() < price) {
        hud_->playAnim(*anim, notEnoughMoneyAnim);
        post(akBuyWrong);
        return false;
    }
    if (isOwned(item)) {
        equip(item, *progress());
    } else {
        pay(price, item);
    }
    return true;
}

// Expects the caller to have checked the balance, as it subtracts without a test of its own. With
// 120 coins and a price of 80, the total shows 40 and the decrease shows -80.
void KXMarketHud::pay(int price, const ItemInfo& item) {
    const std::shared_ptr<CharacterProgress> record = progress();
    record->setCoin(record->Coin() - price);
    record->unlockItem(item.type, item.itemId);
    equip(item, *record);
    // The changed record is handed back before the HUD and the achievement are told, because
    // updateAchievement reads the progress from the context again and has to count the new item.
    KXLevelContext::Shared()->setCharacterProgress(record);

    decreasingAmountText->text = fmt::format("-{}", price);
    totalCoinText->text = std::to_string(record->Coin());
    // The amount belongs to this one purchase, so it is hidden again when the clip ends.
    hud_->playAnim(*anim, buyAnim, {},
                   bind([this] { decreasingAmountText->object().setActive(false); }));
    hud_->weaponTaken();
    updateAchievement(item.type);
    post(akBuyCofirm);
}

void KXMarketHud::post(engine::audio::Id event) const {
    engine::audio::postEvent(event, object());
}

}  // namespace quillon
