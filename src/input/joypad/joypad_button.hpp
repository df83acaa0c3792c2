#pragma once

#include <string>
#include <vector>

#include "engine/ui/pointer.hpp"
#include "foundation/core.hpp"

namespace quillon {

/// A button of the static joypad. It acts as soon as it is pressed.
class KXJoypadButton : public engine::Component, public engine::ui::PressListener {
public:
    std::vector<Ref<engine::ui::Graphic>> graphics;
    AuthoredEvent<> action;
    Ref<engine::ClipPlayer> anim;
    std::string hintAnim;
    bool interactable = true;  ///< Only decides whether it shows; the scheme does the refusing.

    float alpha() const;
    void setAlpha(float value);
    void setGraphicsEnabled(bool on);

    void whenPointerDown(engine::ui::PointerEvent& /*pointer*/) override { action(); }

    static void describe(engine::TypeBuilder<KXJoypadButton>& type);
};

}  // namespace quillon
