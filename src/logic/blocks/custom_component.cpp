/*
 * Puts an instance of the item template under this object when the map is initialised. A missing
 * template is an error there, logged and thrown, whereas a direct call to `generateObject` just
 * returns null. The instance is not remembered, so another call makes another one.
 */
#include "logic/blocks/custom_component.hpp"

#include <stdexcept>

#include "terrain/background/item_interfaces.hpp"

namespace quillon {

void KXMapCustomComponent::init(KXMap&) {
    if (!generateObject()) {
        constexpr const char* fault = "last created map has missing custom component";
        engine::log::error("{}: {}", logName(), fault);
        throw std::logic_error(fault);
    }
}

Ref<SBItemInterface> KXMapCustomComponent::generateObject() {
    if (!objectRes) {
        return nullptr;
    }
    objectRes->prepare();
    const Ref<SBItemInterface> item = engine::instantiate(objectRes, &transform());
    // The instance sits exactly on this object; its scale is left as the template has it.
    item->Tr()->setLocalPosition({});
    item->Tr()->setLocalRotation({});
    item->setColor(color);
    if (overrideLayer) {
        item->Tr()->object().setLayer(layer());
    }
    // Comes last, so the callback receives an item already placed, coloured and layered.
    itemGenerated(*item);
    return item;
}

void KXMapCustomComponent::describe(engine::TypeBuilder<KXMapCustomComponent>& type) {
    type.base<KXMapComponent>()
        .field("objectIndex", &KXMapCustomComponent::objectIndex)
        .field("objectRes", &KXMapCustomComponent::objectRes)
        .field("color", &KXMapCustomComponent::color)
        .field("overrideLayer", &KXMapCustomComponent::overrideLayer);
}
ENGINE_REGISTER(KXMapCustomComponent);

}  // namespace quillon
