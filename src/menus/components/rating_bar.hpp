#pragma once

#include "foundation/core.hpp"

namespace quillon {

class UIGraphicTransition;

/// A row of items, of which the first few are lit (state 1). Clicking an item lights up to it.
class UIRatingBar : public engine::Component {
public:
    using ValueEvent = AuthoredEvent<int>;

    std::vector<Ref<UIGraphicTransition>> ItemReses;  ///< Used in turn.
    Ref<engine::ui::GridLayout> grid;
    ValueEvent currentValueChange;  ///< Raised by every write, changed or not.

    int MaxItem() const { return static_cast<int>(items_.size()); }
    void setMaxItem(int count);
    Ref<UIGraphicTransition> getItem(int index) const { return items_.at(index); }

    int CurrentValue() const { return currentValue_; }
    /// From 0 to `MaxItem`.
    void setCurrentValue(int value, bool silent = false);
    static engine::ui::PointerEvent ed();

    static void describe(engine::TypeBuilder<UIRatingBar>& type);

private:
    void whenCreated() override;
    Ref<UIGraphicTransition> makeItem(int index);

    std::vector<Ref<UIGraphicTransition>> items_;
    int currentValue_ = 0;
};

}  // namespace quillon
