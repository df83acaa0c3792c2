/*
 * Builds a row of rating items from originals and lights the first ones up to the current value.
 * setMaxItem adds or destroys items at the end of the row, and setCurrentValue changes only the
 * items between the old value and the new. A click on an item's button leads to that same setter,
 * so clicks and code raise the same event.
 */
#include "menus/components/rating_bar.hpp"

#include "engine/ui/button.hpp"
#include "engine/ui/layout.hpp"
#include "menus/components/graphic_transition.hpp"

namespace quillon {

namespace {

constexpr int unlit = 0;
constexpr int lit = 1;

}  // namespace

void UIRatingBar::whenCreated() {
    for (const Ref<UIGraphicTransition>& original : ItemReses) {
        // Originals that sit in the grid itself would show as extra items, so they are hidden;
        // those kept elsewhere are left alone.
        if (original->transform().parent() == &grid->transform()) {
            original->object().setActive(false);
        }
    }
}

void UIRatingBar::setMaxItem(int count) {
    // Lowered before items are destroyed, so the value doesn't point past the row. This raises no
    // event.
    currentValue_ = std::min(count, currentValue_);
    while (MaxItem() < count) {
        items_.push_back(makeItem(MaxItem()));
    }
    while (MaxItem() > std::max(count, 0)) {
        engine::destroy(items_.back()->object());
        items_.pop_back();
    }
}

Ref<UIGraphicTransition> UIRatingBar::makeItem(int index) {
    // With two originals, index 3 uses original 1. The check for an empty list avoids a modulo by
    // zero; at() then throws instead.
    const std::size_t turn = ItemReses.empty() ? 0 : index % ItemReses.size();
    const Ref<UIGraphicTransition> item =
        engine::instantiate(ItemReses.at(turn), &grid->transform());
    // The copy may come from an original that whenCreated has hidden.
    item->object().setActive(true);
    item->setState(unlit, true);
    item->transform().setLocalScale(Vec3(1.0f));
    if (const auto button = item->component<engine::ui::Button>()) {
        button->onClick.add(bind([this, index] { setCurrentValue(index + 1); }));
    }
    return item;
}

void UIRatingBar::setCurrentValue(int value, bool silent) {
    // Going from 2 to 5 lights items 2, 3 and 4; going back from 5 to 2 unlights the same three.
    // Equal values touch no item.
    for (int index = std::min(value, currentValue_); index < std::max(value, currentValue_);
         ++index) {
        getItem(index)->setState(value > currentValue_ ? lit : unlit, silent);
    }
    // Stored only after the loop, which still compares with the old value.
    currentValue_ = value;
    currentValueChange(value);
}

engine::ui::PointerEvent UIRatingBar::ed() {
    return {};
}

void UIRatingBar::describe(engine::TypeBuilder<UIRatingBar>& type) {
    type.field("ItemReses", &UIRatingBar::ItemReses)
        .field("grid", &UIRatingBar::grid)
        .field("currentValueChange", &UIRatingBar::currentValueChange)
        .method("setMaxItem", &UIRatingBar::setMaxItem);
}
ENGINE_REGISTER(UIRatingBar);

}  // namespace quillon
