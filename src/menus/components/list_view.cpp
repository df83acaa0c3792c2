/*
 * Keeps a list's adapter in two forms, the object assigned in the authored data and the Adapter
 * interface obtained from it.
 */
#include "menus/components/list_view.hpp"

#include "engine/ui/text.hpp"

namespace quillon {

void UICell::describe(engine::TypeBuilder<UICell>& type) {
    type.field("tr", &UICell::tr).field("title", &UICell::title);
}
ENGINE_REGISTER(UICell);

void UISimpleListView::whenCreated() {
    adapter_ = adapterObj_.as<Adapter>();
    // An empty field is accepted. Only an assigned object that lacks the interface throws.
    if (adapterObj_ && !adapter_) {
        throw std::runtime_error(adapterObj_->logName() + " is not a list adapter");
    }
}

void UISimpleListView::setAdapter(Ref<Adapter> adapter) {
    // An adapter that is neither component nor asset clears adapterObj_, so no earlier object
    // remains beside the new adapter.
    const bool authored = adapter.as<engine::Component>() || adapter.as<engine::Asset>();
    adapterObj_ = authored ? adapter.asObject() : nullptr;
    adapter_ = std::move(adapter);
}

void UISimpleListView::describe(engine::TypeBuilder<UISimpleListView>& type) {
    type.field("listLayout", &UISimpleListView::listLayout)
        .field("adapter", &UISimpleListView::adapterObj_);
}
ENGINE_REGISTER(UISimpleListView);

}  // namespace quillon
