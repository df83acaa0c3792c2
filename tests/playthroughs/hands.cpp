#include "playthroughs/hands.hpp"

#include "engine/input/inject.hpp"

namespace quillon::playthroughs {

namespace inject = engine::input::inject;
using engine::input::Key;
using engine::input::PadButton;

void KeyboardHands::lean(engine::Vec2i direction) {
    const auto press = [](Key key, bool wasDown, bool down) {
        if (wasDown != down) {
            inject::key(key, down);
        }
    };
    press(Key::Left, leaning_.x < 0, direction.x < 0);
    press(Key::Right, leaning_.x > 0, direction.x > 0);
    press(Key::Down, leaning_.y < 0, direction.y < 0);
    press(Key::Up, leaning_.y > 0, direction.y > 0);
    leaning_ = direction;
}

void KeyboardHands::hold(Move move, bool held) {
    constexpr std::array keys{Key::Space, Key::J, Key::K, Key::Q, Key::E, Key::Enter, Key::Escape};
    inject::key(keys.at(static_cast<int>(move)), held);
}

GamepadHands::GamepadHands() {
    inject::attachGamepad();
}

void GamepadHands::lean(engine::Vec2i direction) {
    inject::padStick(engine::input::Stick::Left, direction);
}

void GamepadHands::hold(Move move, bool held) {
    constexpr std::array buttons{
        PadButton::Action1,      PadButton::Action3, PadButton::Action2, PadButton::LeftTrigger,
        PadButton::RightTrigger, PadButton::Action1, PadButton::Command};
    inject::padButton(buttons.at(static_cast<int>(move)), held);
}

}  // namespace quillon::playthroughs
