/*
 * Holds one list for weapons and one for shields, and serves both through the same lookups by type
 * and id. Callers with an id that may be out of range ask hasItem before getItemInfo.
 */
#pragma once

#include <string>
#include <vector>

#include "foundation/core.hpp"
#include "platform/storage/character_progress_data.hpp"

namespace quillon {

/// The pictures and text keys of the hero's weapons and shields. An item's id is its index.
class KXWeaponData : public engine::Asset {
public:
    using ItemType = KXCharacterProgressData::ItemType;

    // Weapons and shields share this one type, which lets itemList return either list by
    // reference.
    struct ItemInfo {
        Ref<engine::Sprite> logo;

        static void describe(engine::TypeBuilder<ItemInfo>& type);
    };
    using WeaponInfo = ItemInfo;
    using ShieldInfo = ItemInfo;

    static constexpr const char* resourcePath = "Quillon/menu templates/weapon data";

    std::vector<WeaponInfo> weaponList;
    std::vector<ShieldInfo> shieldList;

    const std::vector<ItemInfo>& itemList(ItemType type) const;
    int itemCount(ItemType type) const { return static_cast<int>(itemList(type).size()); }
    // With three items, ids 0 to 2 pass, while -1 and 3 fail.
    bool hasItem(ItemType type, int id) const { return id >= 0 && id < itemCount(type); }
    // Throws std::out_of_range for an id that hasItem rejects.
    const ItemInfo& getItemInfo(ItemType type, int id) const { return itemList(type).at(id); }
    Callback<ItemInfo(int)> getItemInfoMethod(ItemType type) const;
    static std::string getNameKey(ItemType type, int id);
    static std::string getDescriptionKey(ItemType type, int id);

    static void describe(engine::TypeBuilder<KXWeaponData>& type);
};

}  // namespace quillon
