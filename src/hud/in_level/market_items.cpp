/*
 * Registers the price table and the item set, and answers price lookups. whenLoaded turns the list
 * of prices into a map keyed by getID, and getCost reads only that map, so a change to the list
 * has no effect until whenLoaded runs again.
 */
#include "hud/in_level/market_items.hpp"

namespace quillon {

void KXMarketItemPrices::PriceInfo::describe(engine::TypeBuilder<PriceInfo>& type) {
    type.field("type", &PriceInfo::type)
        .field("itemId", &PriceInfo::itemId)
        .field("cost", &PriceInfo::cost);
}

void KXMarketItemPrices::describe(engine::TypeBuilder<KXMarketItemPrices>& type) {
    type.field("prices", &KXMarketItemPrices::prices);
}
ENGINE_REGISTER(KXMarketItemPrices);

void KXMarketItemSet::ItemInfo::describe(engine::TypeBuilder<ItemInfo>& type) {
    type.field("type", &ItemInfo::type).field("itemId", &ItemInfo::itemId);
}

void KXMarketItemSet::describe(engine::TypeBuilder<KXMarketItemSet>& type) {
    type.field("items", &KXMarketItemSet::items).field("prices", &KXMarketItemSet::prices);
}
ENGINE_REGISTER(KXMarketItemSet);

void KXMarketItemPrices::whenLoaded() {
    // Cleared first, so that a reload keeps no price for an item that has left the list.
    fastReach_.clear();
    for (const PriceInfo& price : prices) {
        fastReach_[getID(price.itemId, price.type)] = price.cost;
    }
}

int KXMarketItemPrices::getCost(int itemId, ItemType type) const {
    const auto found = fastReach_.find(getID(itemId, type));
    return found == fastReach_.end() ? 0 : found->second;
}

int KXMarketItemPrices::getID(int itemId, ItemType type) {
    constexpr int roomForTypes = 32;
    // Type 2 with item 3 gives 2 + 3 * 32 = 98. Keys stay distinct while type values lie in 0 to
    // 31.
    return static_cast<int>(type) + itemId * roomForTypes;
}

}  // namespace quillon
