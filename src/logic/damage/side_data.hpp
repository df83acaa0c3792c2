#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "foundation/collections/constant_indexed_list.hpp"
#include "foundation/core.hpp"
#include "foundation/layers.hpp"

namespace quillon {

class KXSided;

/// A set of sides. Authored as a list of ids, in any order.
struct KXSideMask {
    std::vector<int> sides;  ///< Ascending.

    bool contains(int side) const;
    void readFrom(const engine::Node& node, engine::Reader& reader);
};

/// Marks an integer field as a side, for an editor.
struct KXSideAttribute {};

/// The table of which side may damage which.
class KXSideData : public engine::Asset {
public:
    static constexpr std::string_view RESOURCE_PATH = "Shared/Quillon/side data";

    struct SideInfo {
        std::string name = "unnamed";
        KXSideMask damagedBy;
        int aliasOf = -1;  ///< The side whose rules it takes, both ways. Followed one step only.

        bool exists() const { return !name.empty(); }
        static void describe(engine::TypeBuilder<SideInfo>& type);
    };
    using SideList = Norvak::ConstantIndexedList<SideInfo>;

    std::vector<SideInfo> relations;
    SideList sides;
    int damageAreaLayer = layers::damage;

    static Ref<KXSideData> Shared();
    static Ref<KXSideData> construct() { return engine::createAsset<KXSideData>(); }

    bool canDamage(int attackerSide, int targetSide) const;
    /// Only a collider on the damage layer with a side on its object can. `attacker` is that side,
    /// whatever the answer.
    bool canDamage(const engine::Collider& collider, int targetSide, Ref<KXSided>& attacker) const;

    int addNewSide() { return sides.addElement({}); }
    void deleteSide(int id) { sides.removeAt(id); }
    int SideCount() const { return sides.count(); }
    SideInfo& operator[](int id) { return sides[id]; }
    const SideInfo* getSideInfoSafe(int id) const { return sides.find(id); }
    std::vector<std::pair<int, SideInfo>> existingSides() const;
    std::vector<std::pair<int, SideInfo>> existingNonAliasSides() const;

    static void describe(engine::TypeBuilder<KXSideData>& type);

private:
    int resolve(int side) const;
};

}  // namespace quillon
