#pragma once

#include "hud/overlays/joypad_tutorial_ui.hpp"
#include "logic/graph/modifiers.hpp"

namespace quillon {

/// Shows one lesson of the control tutorial. It does nothing unless the joypad scheme is in use.
class KXJoypadTutorial : public KXModifierPos {
public:
    enum class In { Start, Done, Cancel };
    /// When no lesson is shown, both come a moment after the start.
    enum class Out { Finished, Acknowledged };
    enum class State { readyToStart, started, done };

    KXJoypadTutorialUI::State type = KXJoypadTutorialUI::State::walk;
    State state = State::readyToStart;

    void init(KXMap& map) override;
    Value handleInput(int port, const Value& payload) override;

    static void describe(engine::TypeBuilder<KXJoypadTutorial>& type);

private:
    void whenDestroyed() override { KXJoypadTutorialUI::destroyIfExists(this); }

    void start();
    void playTut();
    engine::Routine playFinish();

    bool visualPlaying_ = false;
    Ref<KXMap> map_;
};

}  // namespace quillon
