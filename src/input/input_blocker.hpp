#pragma once

#include "input/input.hpp"

namespace quillon {

/// A canvas over the whole screen that, while shown, keeps all input from the game and the menus.
class KXInputBlocker : public engine::Component {
public:
    Ref<engine::ui::Canvas> canvas;

    bool Activated() const;
    void setActivated(bool activated);

    static void describe(engine::TypeBuilder<KXInputBlocker>& type);

private:
    void whenCreated() override;

    KXInput mrinput_;
};

}  // namespace quillon
