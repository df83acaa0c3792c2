#pragma once

#include <map>

#include "foundation/core.hpp"
#include "platform/storage/character_progress_data.hpp"

namespace quillon {

/// What weapons and shields cost.
class KXMarketItemPrices : public engine::Asset {
public:
    using ItemType = KXCharacterProgressData::ItemType;

    struct PriceInfo {
        ItemType type{};
        int itemId = 0;
        int cost = 400;

        static void describe(engine::TypeBuilder<PriceInfo>& type);
    };

    std::vector<PriceInfo> prices;  ///< Of two for one item, the later counts.

    /// 0 for an item without a price.
    int getCost(int itemId, ItemType type) const;
    static int getID(int itemId, ItemType type);

    static void describe(engine::TypeBuilder<KXMarketItemPrices>& type);

private:
    void whenLoaded() override;

    std::map<int, int> fastReach_;
};

/// What one market stand sells.
class KXMarketItemSet : public engine::Asset {
public:
    struct ItemInfo {
        KXCharacterProgressData::ItemType type{};
        int itemId = 0;

        static void describe(engine::TypeBuilder<ItemInfo>& type);
    };

    std::vector<ItemInfo> items;
    Ref<KXMarketItemPrices> prices;

    int cost(const ItemInfo& item) const { return prices->getCost(item.itemId, item.type); }

    static void describe(engine::TypeBuilder<KXMarketItemSet>& type);
};

}  // namespace quillon
