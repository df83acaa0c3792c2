/*
 * Clones the authored item for each background item and lets that item's data place and tint the
 * clone, so the template keeps its own transform and colour.
 */
#include "terrain/background/template_item.hpp"

namespace quillon {

Ref<SBItemInterface> TemplateItem::generateItem(const BackgroundItem& item,
                                                engine::Transform* parent) {
    const Ref<TemplateItem> copy = engine::instantiate(*this);
    if (isFlat()) {
        item.placeFlat(*copy->Tr(), parent);
    } else {
        item.place(*copy->Tr(), parent);
    }
    copy->setColor(item.color);
    copy->whenGenerated(item);
    return copy;
}

}  // namespace quillon
