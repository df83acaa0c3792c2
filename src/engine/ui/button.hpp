#pragma once

#include "engine/ui/selectable.hpp"

namespace engine::ui {

/// Raises `onClick` when pressed and released. Raising it from code works even when out of use.
class Button : public Selectable, public ClickListener {
public:
    Button() { respondLikeAButton(); }

    AuthoredEvent<> onClick;
    int clicksNeeded = 1;  ///< 3 makes it answer a triple tap.

    void whenClicked(PointerEvent& pointer) override;
    static void describe(TypeBuilder<Button>& type);
};

}  // namespace engine::ui
