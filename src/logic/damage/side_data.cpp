/*
 * Answers whether one damage side may hurt another, from a shared table loaded on first use. Both
 * ids are first replaced by the sides they alias, then the target's own list of attackers decides.
 * A collider must first pass the layer test and have a KXSided, whose side is then compared.
 */
#include "logic/damage/side_data.hpp"

#include <algorithm>

#include "engine/physics/collider.hpp"
#include "logic/damage/sided.hpp"

namespace quillon {

bool KXSideMask::contains(int side) const {
    // Binary search needs `sides` ascending. readFrom sees to that; code that fills the list
    // itself must sort it.
    return std::ranges::binary_search(sides, side);
}

void KXSideMask::readFrom(const engine::Node& node, engine::Reader& reader) {
    reader.read(node, sides);
    std::ranges::sort(sides);
}

Ref<KXSideData> KXSideData::Shared() {
    auto& table = engine::shared<Ref<KXSideData>>();
    if (!table) {
        table = engine::load<KXSideData>(RESOURCE_PATH);
    }
    return table;
}

int KXSideData::resolve(int side) const {
    const SideInfo* info = sides.find(side);
    // Zero is a real side, so only a negative aliasOf means none. An unknown id comes back
    // unchanged and is then refused by canDamage.
    return info && info->aliasOf >= 0 ? info->aliasOf : side;
}

bool KXSideData::canDamage(int attackerSide, int targetSide) const {
    const int attacker = resolve(attackerSide);
    const SideInfo* target = sides.find(resolve(targetSide));
    // The list is searched for the resolved attacker only: if 7 is an alias of 3, damagedBy must
    // hold 3, as 7 is not looked up.
    return target && sides.has(attacker) && target->damagedBy.contains(attacker);
}

bool KXSideData::canDamage(const engine::Collider& collider, int targetSide,
                           Ref<KXSided>& attacker) const {
    attacker = collider.layer() == damageAreaLayer ? collider.component<KXSided>() : nullptr;
    return attacker && canDamage(attacker->Side(), targetSide);
}

std::vector<std::pair<int, KXSideData::SideInfo>> KXSideData::existingSides() const {
    std::vector<std::pair<int, SideInfo>> found;
    for (const auto [id, info] : sides) {
        // These are copies, so editing the result leaves the table alone.
        found.emplace_back(id, info);
    }
    return found;
}

std::vector<std::pair<int, KXSideData::SideInfo>> KXSideData::existingNonAliasSides() const {
    auto found = existingSides();
    std::erase_if(found, [](const auto& side) { return side.second.aliasOf >= 0; });
    return found;
}

void KXSideData::SideInfo::describe(engine::TypeBuilder<SideInfo>& type) {
    type.field("name", &SideInfo::name)
        .field("damagedBy", &SideInfo::damagedBy)
        .field("aliasOf", &SideInfo::aliasOf);
}

void KXSideData::describe(engine::TypeBuilder<KXSideData>& type) {
    type.field("relations", &KXSideData::relations)
        .field("sides", &KXSideData::sides)
        .field("damageAreaLayer", &KXSideData::damageAreaLayer);
}
ENGINE_REGISTER(KXSideData);

}  // namespace quillon
