/*
 * Picks the list that belongs to an item type and builds the text keys for an item's name and
 * description.
 */
#include "characters/items/weapon_data.hpp"

#include "engine/render/sprite.hpp"

namespace quillon {

namespace {

// Ids count from zero but keys from one, so id 0 gives a key with 1 in its third part.
std::string keyOf(ItemType type, int id, std::string_view text) {
    return fmt::format("item/{}/{}/{}", engine::enumName(type), id + 1, text);
}

}  // namespace

const std::vector<KXWeaponData::ItemInfo>& KXWeaponData::itemList(ItemType type) const {
    // Any type other than weapon reads the shields.
    return type == ItemType::weapon ? weaponList : shieldList;
}

Callback<KXWeaponData::ItemInfo(int)> KXWeaponData::getItemInfoMethod(ItemType type) const {
    // The callback holds `this` and looks the item up when called, so it sees the lists as they
    // are then.
    return bind([this, type](int id) { return getItemInfo(type, id); });
}

std::string KXWeaponData::getNameKey(ItemType type, int id) {
    return keyOf(type, id, "name");
}

std::string KXWeaponData::getDescriptionKey(ItemType type, int id) {
    return keyOf(type, id, "description");
}

void KXWeaponData::ItemInfo::describe(engine::TypeBuilder<ItemInfo>& type) {
    type.field("logo", &ItemInfo::logo);
}

void KXWeaponData::describe(engine::TypeBuilder<KXWeaponData>& type) {
    type.field("weaponList", &KXWeaponData::weaponList)
        .field("shieldList", &KXWeaponData::shieldList);
}
ENGINE_REGISTER(KXWeaponData);

}  // namespace quillon
