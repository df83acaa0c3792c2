/*
 * Fills one market cell from an item and its set, and handles its highlight and its purchase.
 * refresh stores the market, the set and the item that reflectionBuyItem uses, and the market that
 * an animated setSelected needs, so it has to run before either. It also takes the owned state
 * from the character progress and shows one of the two faces accordingly.
 */
#include "hud/in_level/market_cell.hpp"

#include "characters/items/weapon_data.hpp"
#include "engine/animation/clip_player.hpp"
#include "engine/render/sprite.hpp"
#include "engine/ui/ui.hpp"
#include "game/context/level_context.hpp"
#include "hud/in_level/game_hud.hpp"
#include "hud/in_level/inventory_menu.hpp"
#include "hud/in_level/market.hpp"

namespace quillon {
namespace {

constexpr float selectionFadeTime = 0.3f;

}  // namespace

void KxMarketMenuItem::describe(engine::TypeBuilder<KxMarketMenuItem>& type) {
    using Self = KxMarketMenuItem;
    type.field("buyAnim", &Self::buyAnim)
        .field("anim", &Self::anim)
        .field("selectionImage", &Self::selectionImage)
        .field("selectionFullAlpha", &Self::selectionFullAlpha)
        .field("normalUI", &Self::normalUI)
        .field("ownedUI", &Self::ownedUI)
        .field("costText", &Self::costText)
        .field("iconChange", &Self::iconChange)
        .field("clickEvent", &Self::clickEvent)
        .method("reflectionClickEvent", &Self::reflectionClickEvent)
        .method("reflectionBuyItem", &Self::reflectionBuyItem);
}
ENGINE_REGISTER(KxMarketMenuItem);

void KxMarketMenuItem::refresh(KXMarketHud& market, KXMarketItemSet& itemSet,
                               const KXMarketItemSet::ItemInfo& item) {
    market_ = market;
    itemSet_ = itemSet;
    item_ = item;
    iconChange(WeaponSelectMenu::weaponData()->getItemInfo(item.type, item.itemId).logo);
    owned_ = KXLevelContext::Shared()->characterProgress()->isItemUnlocked(item.type, item.itemId);
    normalUI->object().setActive(!owned_);
    ownedUI->setActive(owned_);
    if (!owned_) {
        costText->text = std::to_string(itemSet.cost(item));
        normalUI->alpha = 1.0f;
    }
    // A refreshed cell starts unselected, with the highlight put straight to alpha 0.
    setSelected(false, false);
}

void KxMarketMenuItem::setSelected(bool selected, bool animated) {
    // With a full alpha of 0.8, progress 0.25 gives 0.2 when selecting and 0.6 when deselecting.
    // Deselecting starts from the full alpha, whatever alpha the image has at that moment.
    const auto fade = [this, selected](float progress) {
        selectionImage->setAlpha((selected ? progress : 1.0f - progress) * selectionFullAlpha);
    };
    if (animated) {
        market_->hud().ActionManager().doTimedAction(selectionFadeTime, bind(fade));
    } else {
        fade(1.0f);
    }
}

void KxMarketMenuItem::reflectionBuyItem() {
    // The clip plays only when buyItem returns true. Owned() changes only when refresh runs again.
    if (market_->buyItem(*itemSet_, item_)) {
        market_->hud().playAnim(*anim, buyAnim);
    }
}

}  // namespace quillon
