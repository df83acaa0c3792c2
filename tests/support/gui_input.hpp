/*
 * Finds controls of the immediate-mode GUI by the start of their text and works them with injected
 * mouse and keyboard input. Each action looks its control up among those the GUI reports as shown,
 * aims at a point in its area and runs the fixture's frames between the injected events. `Fixture`
 * must therefore offer `runFrames`, and a control must already be on show when it is named.
 */
#pragma once

#include <algorithm>

#include "engine/gui/gui.hpp"
#include "engine/input/inject.hpp"

namespace testing_support {

/// Adds a user of the immediate-mode GUI to a fixture.
template <class Fixture>
class WithGui : public Fixture {
protected:
    /// The first control whose text starts so, or null.
    static const engine::gui::ShownControl* shown(std::string_view start) {
        const auto& controls = engine::gui::shownControls();
        const auto found = std::ranges::find_if(
            controls, [start](const auto& control) { return control.text.starts_with(start); });
        return found == controls.end() ? nullptr : &*found;
    }

    void clickAt(engine::Vec2 point) {
        engine::input::inject::mouseMove(point);
        for (const bool down : {true, false}) {
            this->runFrames();
            engine::input::inject::mouseButton(engine::input::MouseButton::Left, down);
        }
        this->runFrames(2);
    }

    void click(std::string_view start) {
        const engine::gui::ShownControl* control = shown(start);
        // A failed ASSERT leaves only this helper, so the calling test runs on.
        ASSERT_TRUE(control) << start;
        clickAt({control->area.x + 8.0f, control->area.center().y});
    }

    /// Into the field that follows a label.
    void typeAfter(std::string_view label, const std::string& text) {
        const engine::gui::ShownControl* before = shown(label);
        ASSERT_TRUE(before) << label;
        // A copy, because the length of the text is read after `clickAt` has run frames, when the
        // list of shown controls may have changed.
        const engine::gui::ShownControl field = before[1];
        clickAt({field.area.xMax() - 4.0f, field.area.center().y});
        // `size` counts bytes, so text that is not ASCII gets more taps than it has characters.
        for (std::size_t left = field.text.size(); left > 0; --left) {
            engine::input::inject::tap(engine::input::Key::Backspace);
            this->runFrames(2);
        }
        engine::input::inject::text(text);
        this->runFrames(2);
    }
};

}  // namespace testing_support

using testing_support::WithGui;
