#include "menus/components/list_view.hpp"

#include "engine/ui/text.hpp"

namespace quillon {

void UICell::describe(engine::TypeBuilder<UICell>& type) {
    type.field("tr", &UICell::tr).field("title", &UICell::title);
}
ENGINE_REGISTER(UICell);

void UISimpleListView::whenCreated() {
    _adapter = _adapterObj.as<Adapter>();
    if (_adapterObj && !_adapter) {
        throw std::runtime_error(_adapterObj->logName() + " is not a list adapter");
    }
}

void UISimpleListView::setAdapter(Ref<Adapter> adapter) {
    const bool authored = adapter.as<engine::Component>() || adapter.as<engine::Asset>();
    _adapterObj = authored ? adapter.asObject() : nullptr;
    _adapter = std::move(adapter);
}

void UISimpleListView::describe(engine::TypeBuilder<UISimpleListView>& type) {
    type.field("listLayout", &UISimpleListView::listLayout)
        .field("adapter", &UISimpleListView::_adapterObj);
}
ENGINE_REGISTER(UISimpleListView);

}  // namespace quillon
