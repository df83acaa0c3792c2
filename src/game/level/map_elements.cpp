/*
 * Fills and filters a holder's lists of modifiers and blocks. `gatherElements` searches the tree
 * just for a list that is empty, so lists filled by hand keep their content and order.
 */
#include "game/level/map_elements.hpp"

#include "logic/graph/map_object.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {
namespace {

template <class T>
std::vector<Ref<T>> elementsOf(const KXMapElements& holder) {
    std::vector<Ref<T>> found = holder.componentsInChildren<T>(true);
    // An element belongs to the nearest holder above it. A modifier inside a compound finds that
    // compound before the level root, so the root's search drops it.
    std::erase_if(found, [&holder](const Ref<T>& element) {
        return element->template componentInParents<KXMapElements>() != &holder;
    });
    return found;
}

}  // namespace

void KXMapElements::describe(engine::TypeBuilder<KXMapElements>& type) {
    type.base<SlotfulComponent>()
        .field("tr", &KXMapElements::tr)
        .field("modifiersGO", &KXMapElements::modifiersGO);
}

KXMapElements::ModifierList KXMapElements::getModifiers(const engine::TypeInfo& type) const {
    ModifierList found = Modifiers();
    // Filters a copy, so the holder's own list keeps its null entries and its order.
    std::erase_if(found, [&type](const Ref<KXMapModifier>& modifier) {
        return !modifier || !modifier->typeInfo().derivesFrom(type);
    });
    return found;
}

void KXMapElements::ensureModifiersGO() {
    if (modifiersGO) {
        return;
    }
    const Ref<KXMapModifier> first = componentInChildren<KXMapModifier>();
    modifiersGO =
        first ? first->transform() : engine::createObject("modifiers", &transform())->transform();
}

void KXMapElements::gatherElements() {
    tr = transform();
    if (Modifiers().empty()) {
        setModifiers(elementsOf<KXMapModifier>(*this));
    }
    if (Objects().empty()) {
        setObjects(elementsOf<KXMapObject>(*this));
    }
}

}  // namespace quillon
