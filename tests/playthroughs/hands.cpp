/*
 * Turns the moves of a playthrough into injected input for a keyboard, a gamepad or a touch
 * screen. Keys and pad take effect within the call. Touch steering and flicks need several frames,
 * so TouchHands notes what is wanted and advance, called before every frame, carries it out one
 * step at a time.
 */
#include "playthroughs/hands.hpp"

#include "engine/input/inject.hpp"
#include "engine/render/screen.hpp"
#include "engine/ui/ui.hpp"
#include "hud/in_level/game_hud.hpp"
#include "input/joypad/action_buttons.hpp"
#include "menus/components/graphic_transition.hpp"
#include "menus/components/rating_bar.hpp"
#include "support/pointer_input.hpp"

namespace quillon::playthroughs {

namespace inject = engine::input::inject;
using engine::input::Key;
using engine::input::PadButton;

namespace {

// Two different ids, so that he can steer with one thumb while the other taps.
constexpr int leftThumb = 1;
constexpr int rightThumb = 2;
// As shares of the screen.
constexpr Vec2 leftThumbRest{0.2f, 0.3f};
constexpr Vec2 rightThumbRest{0.8f, 0.3f};
constexpr float thumbReach = 0.07f;

// On a 1280x720 screen, the right thumb's rest of (0.8, 0.3) becomes (1024, 216).
Vec2 onScreen(Vec2 share) {
    return share * Vec2(engine::screen::size());
}

Vec2 reach(Vec2 direction) {
    // Normalizing makes a diagonal push as long as a straight one. At a height of 720 it is 50.4
    // pixels, whatever the width.
    return engine::normalized(direction) * thumbReach *
           static_cast<float>(engine::screen::height());
}

}  // namespace

void KeyboardHands::lean(engine::Vec2i direction) {
    const auto press = [](Key key, bool wasDown, bool down) {
        // Only changes are sent, so leaning the same way frame after frame does not press the key
        // again.
        if (wasDown != down) {
            inject::key(key, down);
        }
    };
    press(Key::Left, leaning_.x < 0, direction.x < 0);
    press(Key::Right, leaning_.x > 0, direction.x > 0);
    press(Key::Down, leaning_.y < 0, direction.y < 0);
    press(Key::Up, leaning_.y > 0, direction.y > 0);
    // Stored last, because the four presses compare against the old lean.
    leaning_ = direction;
}

void KeyboardHands::hold(Move move, bool held) {
    // Indexed by Move, so the order must follow that enum.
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
    // In the order of Move as well. Jump and Confirm share Action1.
    constexpr std::array buttons{
        PadButton::Action1,      PadButton::Action3, PadButton::Action2, PadButton::LeftTrigger,
        PadButton::RightTrigger, PadButton::Action1, PadButton::Command};
    inject::padButton(buttons.at(static_cast<int>(move)), held);
}

void TouchHands::hold(Move move, bool held) {
    // Drops what is left of an earlier flick, which would otherwise drag the new touch away.
    flick_.clear();
    if (!held) {
        inject::touchUp(rightThumb);
        return;
    }
    const Vec2 spot = spotFor(move);
    inject::touchDown(rightThumb, spot);
    if (move == Move::Jump || move == Move::Down) {
        // The first step stays on the spot and the second moves away, so the touch is seen at rest
        // before it is flicked.
        flick_ = {spot, spot + reach({0.0f, move == Move::Jump ? 1.0f : -1.0f})};
    }
}

void TouchHands::advance() {
    if (!flick_.empty()) {
        inject::touchMove(rightThumb, flick_.front());
        flick_.erase(flick_.begin());
    }
    // A lean takes two frames to begin: the thumb lands at its rest in the first and is pushed out
    // in the second. When the lean returns to zero, it lifts.
    const bool wasSteering = std::exchange(steering_, leaning_ != engine::Vec2i());
    if (steering_ && wasSteering) {
        inject::touchMove(leftThumb, onScreen(leftThumbRest) + reach(leaning_));
    } else if (steering_) {
        inject::touchDown(leftThumb, onScreen(leftThumbRest));
    } else if (wasSteering) {
        inject::touchUp(leftThumb);
    }
}

bool TouchHands::pointAt(Vec2 pixel) {
    target_ = pixel;
    return true;
}

Vec2 TouchHands::spotFor(Move move) {
    switch (move) {
        case Move::LeverLeft:
        case Move::LeverRight: {
            const int index = move == Move::LeverLeft ? 0 : 1;
            return pixelOf(
                *engine::findComponent<KXHudButtons>()->buttonBar->getItem(index)->graphic);
        }
        case Move::Cancel:
            return pixelOf(*engine::findComponent<KXGameHud2>()->pauseButton);
        default:
            // The target is spent on the first press that gets here, so later ones fall back to
            // the thumb's rest. Letting go never comes this far and spends nothing.
            return std::exchange(target_, std::nullopt).value_or(onScreen(rightThumbRest));
    }
}

}  // namespace quillon::playthroughs
