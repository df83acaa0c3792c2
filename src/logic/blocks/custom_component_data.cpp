/*
 * Loads the catalogue on first use and hands the same asset to later callers. Once loaded, its
 * plates and arrows are prepared in one pass, so users of the two lists need not do it themselves.
 * The remaining lists are plain records and get no such pass.
 */
#include "logic/blocks/custom_component_data.hpp"

#include "animation/sprites/sprite_sheet.hpp"

namespace quillon {

Ref<KXCustomComponentData> KXCustomComponentData::Shared() {
    auto& catalogue = engine::shared<Ref<KXCustomComponentData>>();
    // While the shared slot is empty, a call tries to load again; once it is filled, the resource
    // is not loaded a second time.
    if (!catalogue) {
        catalogue = engine::load<KXCustomComponentData>(RESOURCE_PATH);
    }
    return catalogue;
}

void KXCustomComponentData::whenLoaded() {
    // The loop supplies the ids, and `prepare` is called through the list itself so that it works
    // on the stored entry; the loop variable is const and may be a copy.
    for (const auto [id, plate] : pressurePlates) {
        pressurePlates[id].prepare();
    }
    for (const auto [id, arrow] : manuelTriggerArrows) {
        manuelTriggerArrows[id].prepare();
    }
}

void KXCustomComponentData::KXComponentData::describe(engine::TypeBuilder<KXComponentData>& type) {
    type.field("GUID", &KXComponentData::GUID).field("path", &KXComponentData::path);
}

void KXCustomComponentData::KXComponentGroup::describe(
    engine::TypeBuilder<KXComponentGroup>& type) {
    type.field("name", &KXComponentGroup::name)
        .field("components", &KXComponentGroup::components)
        .field("type", &KXComponentGroup::type);
}

void KXCustomComponentData::describe(engine::TypeBuilder<KXCustomComponentData>& type) {
    type.field("components", &KXCustomComponentData::components)
        .field("characters", &KXCustomComponentData::characters)
        .field("animationControllers", &KXCustomComponentData::animationControllers)
        .field("gameCharacters", &KXCustomComponentData::gameCharacters)
        .field("omponentGroups", &KXCustomComponentData::omponentGroups)
        .field("pressurePlates", &KXCustomComponentData::pressurePlates)
        .field("manuelTriggerArrows", &KXCustomComponentData::manuelTriggerArrows);
}
ENGINE_REGISTER(KXCustomComponentData);

}  // namespace quillon
