/*
 * Declares the shared asset in which map parts look up plates and arrows by id, next to palette
 * records made of plain strings. Such a record names its resource by text instead of holding a
 * reference to it. `Shared` is the way to the common instance, and `whenLoaded` readies the
 * indexed lists.
 */
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "foundation/collections/constant_indexed_list.hpp"
#include "game/tuning/pressure_plate_data.hpp"
#include "logic/blocks/manual_trigger_arrow.hpp"

namespace quillon {

/// The kinds of pressure plate and the pictures of levers, and the palettes of an editor.
class KXCustomComponentData : public engine::Asset {
public:
    static constexpr std::string_view RESOURCE_PATH = "Shared/CustomMapComponents";

    struct KXComponentData {
        std::string GUID;
        std::string path;

        static void describe(engine::TypeBuilder<KXComponentData>& type);
    };

    struct KXComponentGroup {
        std::string name;
        std::vector<KXComponentData> components;
        std::string type;

        /// Null when `type` names none.
        const engine::TypeInfo* componentType() const { return engine::TypeInfo::find(type); }
        // Only the name is kept, and `componentType` looks it up afresh at each call, so a renamed
        // type is no longer found by groups stored earlier.
        void setComponentType(const engine::TypeInfo& value) { type = value.name(); }

        static void describe(engine::TypeBuilder<KXComponentGroup>& type);
    };

    using ManuelTriggerArrow = quillon::ManuelTriggerArrow;
    using ManuelTriggerArrowList = Norvak::ConstantIndexedList<ManuelTriggerArrow>;

    std::vector<KXComponentData> components;
    std::vector<KXComponentData> characters;
    std::vector<KXComponentData> animationControllers;
    std::vector<KXComponentData> gameCharacters;
    std::vector<KXComponentGroup> omponentGroups;
    Norvak::ConstantIndexedList<PressurePlateData> pressurePlates;
    ManuelTriggerArrowList manuelTriggerArrows;

    static Ref<KXCustomComponentData> Shared();
    // Makes a separate asset and does not put it in the slot that `Shared` reads.
    static Ref<KXCustomComponentData> construct() {
        return engine::createAsset<KXCustomComponentData>();
    }

    static void describe(engine::TypeBuilder<KXCustomComponentData>& type);

private:
    void whenLoaded() override;
};

}  // namespace quillon
