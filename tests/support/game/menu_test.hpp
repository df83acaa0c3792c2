/*
 * Sets up a camera, a curtain and a popup for menu tests without loading a game scene, and feeds
 * keys to them through the injected input.
 */
#pragma once

#include "engine/input/inject.hpp"
#include "engine/ui/ui.hpp"
#include "level_objects/camera/camera.hpp"
#include "menus/loading_curtain.hpp"
#include "menus/popup.hpp"
#include "support/engine_test.hpp"
#include "support/pointer_input.hpp"

namespace testing_support {

/// The game's camera, curtain and dialog, with no game behind them.
class MenuTest : public ContentTest {
protected:
    void SetUp() override {
        // Must run first, as spawning needs the runtime that it starts.
        ContentTest::SetUp();
        camera = spawn<quillon::KXCamera>(
            "{tag: MainCamera, position: [0, 0, -10], components: [Camera, KXCamera]}");
        camera->setEnabled(false);
        curtain = spawn<quillon::KXMenuLoading>("include: /Quillon/Menus/curtain");
        popup = spawn<quillon::KXPopup>("include: /Quillon/Menus/popup");
        quillon::KXPopup::setPopup(popup);
        quillon::KXInput::LastControllerType();
    }

    /// Holds a key for two frames, and rests for two.
    void press(engine::input::Key key) {
        // Frames run after each change, so the key is seen down and then up, and a following press
        // is a fresh one.
        for (const bool down : {true, false}) {
            engine::input::inject::key(key, down);
            runFrames(2);
        }
    }

    // These are empty until `SetUp` has run, so a fixture's constructor cannot use them.
    engine::Ref<quillon::KXCamera> camera;
    engine::Ref<quillon::KXMenuLoading> curtain;
    engine::Ref<quillon::KXPopup> popup;
};

}  // namespace testing_support

using testing_support::MenuTest;
