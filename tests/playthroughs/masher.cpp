/*
 * Throws random input at the game: keys, two gamepads, mouse, touches, and changes of focus and
 * window size. Each call of mash makes one small round of draws, so presses and touches may stay
 * down over many calls. `restless_` shifts the odds towards menu keys and on-screen controls.
 * letGo ends the mashing and brings back focus and a usual window size.
 */
#include "playthroughs/masher.hpp"

#include "engine/render/screen.hpp"
#include "engine/ui/selectable.hpp"
#include "support/pointer_input.hpp"

namespace quillon::playthroughs {

namespace {

namespace inject = engine::input::inject;
using engine::Vec2;
using engine::Vec2i;
using engine::input::Key;
using engine::input::MouseButton;
using engine::input::PadButton;
using engine::input::Stick;

// Repeats are weights: Space is drawn three times in ten and J twice.
constexpr std::array gameKeys{Key::Space, Key::Space, Key::Space, Key::J,  Key::J,
                              Key::K,     Key::Q,     Key::E,     Key::Up, Key::Down};
constexpr std::array menuKeys{Key::Enter, Key::Enter, Key::Escape, Key::Left,
                              Key::Right, Key::Up,    Key::Down};
constexpr std::array pads{inject::testPad, inject::testPad + 1};
// letGo goes back to the first size, so an ordinary one must stay in front. The last ones try
// windows with almost no room.
constexpr std::array sizes{Vec2i(1280, 720), Vec2i(3840, 2160), Vec2i(640, 480), Vec2i(720, 1280),
                           Vec2i(3440, 800), Vec2i(90, 60),     Vec2i(1, 1)};
constexpr int fingerCount = 3;

}  // namespace

void Masher::mash() {
    mashKeys();
    mashGamepads();
    mashPointers();
    disturbWindow();
}

void Masher::letGo() {
    for (const int pad : pads) {
        inject::detachGamepad(pad);
    }
    // Lifts every finger that mashPointers can use, whether or not it is down.
    for (int finger = 0; finger < fingerCount; ++finger) {
        inject::touchUp(finger);
    }
    inject::mouseButton(MouseButton::Left, false);
    // Ends focused and unpaused from either state, and `away_` is set to match.
    inject::focus(false);
    inject::pause(false);
    inject::focus(true);
    away_ = false;
    engine::screen::setSize(sizes.front());
}

void Masher::mashKeys() {
    if (oneIn(25)) {
        // Mostly to the right, so as to get somewhere.
        const int heading = oneOf(std::array{1, 1, 1, 1, 0, -1});
        // Four draws in six go right, one left and one stands still. Both keys are set from the
        // same draw, so a new heading lets go of the old one.
        inject::key(Key::Right, heading > 0);
        inject::key(Key::Left, heading < 0);
    }
    if (oneIn(3)) {
        const Key key = oneOf(gameKeys);
        // Down is pressed in one draw out of five and let go in the others; other keys are even.
        inject::key(key, oneIn(key == Key::Down ? 5 : 2));
    }
    if (oneIn(restless_ ? 4 : 200)) {
        const Key key = oneOf(menuKeys);
        inject::key(key, oneIn(2));
    }
    if (oneIn(100)) {
        const int first = static_cast<int>(Key::A);
        // Picks from A up to, but not including, Up, so it leans on the order of the Key enum.
        inject::tap(static_cast<Key>(first + below(static_cast<int>(Key::Up) - first)));
    }
}

void Masher::mashGamepads() {
    const int pad = oneOf(pads);
    // The odds are tried in turn and at most one action happens, so each later one has its chance
    // only when those before it fail.
    if (oneIn(300)) {
        inject::attachGamepad(pad);
    } else if (oneIn(200)) {
        inject::detachGamepad(pad);
    } else if (oneIn(20)) {
        // Whole numbers from -100 to 100, which the division turns into -1 to 1.
        const Vec2 lean{below(201) - 100, below(201) - 100};
        inject::padStick(oneIn(4) ? Stick::Right : Stick::Left, lean / 100.0f, pad);
    } else if (oneIn(5)) {
        const auto button = static_cast<PadButton>(below(engine::input::padButtonCount));
        // Command is pressed only once in 20 draws unless restless; otherwise press and release
        // are even.
        inject::padButton(button, oneIn(button == PadButton::Command && !restless_ ? 20 : 2), pad);
    }
}

void Masher::mashPointers() {
    if (oneIn(restless_ ? 12 : 300)) {
        pressAt(anyControl());
        releaseMouse();
    } else if (oneIn(20)) {
        inject::mouseMove(anyPixel());
    } else if (oneIn(60)) {
        inject::mouseButton(MouseButton::Left, oneIn(2));
    } else if (oneIn(100)) {
        inject::mouseWheel({0, below(7) - 3});
    }

    // Drawn without regard to whether this finger is down, so moves and lifts may come without a
    // touch.
    const int finger = below(fingerCount);
    if (oneIn(60)) {
        inject::touchDown(finger, restless_ ? anyControl() : anyPixel());
    } else if (oneIn(8)) {
        inject::touchMove(finger, anyPixel());
    } else if (oneIn(10)) {
        inject::touchUp(finger);
    } else if (oneIn(100)) {
        inject::touchCancel(finger);
    }
}

void Masher::disturbWindow() {
    // Leaving is rare and coming back is quick: an absence lasts about 15 calls on average. Half
    // of them also pause, and every return lifts the pause.
    if (oneIn(away_ ? 15 : 1500)) {
        away_ = !away_;
        inject::focus(!away_);
        inject::pause(away_ && oneIn(2));
    }
    if (oneIn(400)) {
        engine::screen::setSize(oneOf(sizes));
    }
}

Vec2 Masher::anyPixel() {
    // A drag may leave the window.
    const Vec2 share{below(111) - 5, below(111) - 5};
    // Shares run from -5 to 105 hundredths, so at a width of 1280 the pixel lies between -64 and
    // 1344.
    return share / 100.0f * Vec2(engine::screen::size());
}

Vec2 Masher::anyControl() {
    const auto controls = engine::findComponents<engine::ui::Selectable>();
    // The test for an empty list comes first, so oneOf is never asked to draw from nothing. One
    // time in four it is any pixel even when there are controls.
    return controls.empty() || oneIn(4) ? anyPixel() : pixelOf(*oneOf(controls));
}

}  // namespace quillon::playthroughs
