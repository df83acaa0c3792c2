#pragma once

#include <map>
#include <memory>
#include <vector>

#include "input/touch/button.hpp"

namespace quillon {

/// Offers each new finger or mouse press to the touch targets, and sends its moves and its release
/// to those that took it.
class ButtonManager : public engine::Component {
public:
    static constexpr int mouseId = 1000;
    static constexpr int mouse2Id = 1001;

    struct Touch {
        int fingerId = 0;
        engine::input::TouchPhase phase = engine::input::TouchPhase::Began;
        Vec2 position;
        engine::input::TouchType type = engine::input::TouchType::Direct;
    };

    /// Dispatched in place of the mouse, in every frame without real touches.
    std::vector<Touch> bacupTouches;
    bool Dirty = false;  ///< The targets need sorting.

    /// Made on first use, and kept across scenes.
    static Ref<ButtonManager> Singelton();
    static Ref<ButtonManager> ifMade();

    void addButton(Button4& button);
    void removeButton(Button4& button);

private:
    /// A pressed pointer, and the targets that took it.
    struct ButtonGroup {
        std::vector<Ref<Button4>> buttons;
        ButtonEventArgs args;
    };

    void eachFrame() override;
    void whenFocusChanged(bool focused) override;

    void dispatch(const Touch& touch);
    void dispatchMouse(engine::input::MouseButton button, int id);
    void handlePress(const ButtonEventArgs& args, const Button4* ignoreButton = nullptr);
    void handleMove(int id, const engine::Ray& ray, Vec2 screenPos);
    void handleRelease(int id, engine::Ray ray, Vec2 screenPos);

    std::vector<Ref<Button4>> buttons_;
    /// Shared, as a handler may release the very pointer that it is being told about.
    std::map<int, std::shared_ptr<ButtonGroup>> pressedButtons_;
};

}  // namespace quillon
