/*
 * Runs one lesson as a small state machine driven by input ports: Start leaves `readyToStart`,
 * Done ends in `done`, and Cancel goes back so that the lesson can be started again. A start leads
 * either to the shared tutorial UI or to a short routine, and both report through the same two
 * outputs. Firing an output does not itself change `state`; that takes a Done or Cancel input.
 */
#include "level_objects/tutorials/joypad_tutorial.hpp"

#include "game/level/map.hpp"
#include "game/tuning/game_values.hpp"

namespace quillon {

void KXJoypadTutorial::init(KXMap& map) {
    map_ = map;
    KXJoypadTutorialUI::Shared();
    // If the level has a question about tutorials, it is best asked early.
    map.addAction(1, nullptr, bind([this] { map_->shouldShowTutorial({}); }));
}

Value KXJoypadTutorial::handleInput(int port, const Value&) {
    if (KXGameValues::Shared()->controlType != KXGameValues::ControlType::Joypad) {
        return {};
    }
    const auto input = static_cast<In>(port);
    if (input == In::Start && state == State::readyToStart) {
        start();
    } else if ((input == In::Done || input == In::Cancel) && state == State::started) {
        state = input == In::Done ? State::done : State::readyToStart;
        // The flag is cleared as it is read, so the shared UI is stopped just when this object had
        // put a lesson on it.
        if (std::exchange(visualPlaying_, false)) {
            KXJoypadTutorialUI::Shared()->stop();
        }
    }
    return {};
}

void KXJoypadTutorial::start() {
    state = State::started;
    const Callback<void(bool)> play = bind([this](bool show) {
        if (show) {
            playTut();
        } else {
            startRoutine(playFinish());
        }
    });
    // With visuals switched off the map is not asked at all, and the lesson takes the same route
    // as a refusal.
    if (KXGameValues::Shared()->tutorialVisualsEnabled) {
        map_->shouldShowTutorial(play);
    } else {
        play(false);
    }
}

void KXJoypadTutorial::playTut() {
    visualPlaying_ = true;
    const auto finished = [this] { fireTrigger(Out::Finished, this); };
    const auto acknowledged = [this] {
        map_->shouldShowTutorial({});
        fireTrigger(Out::Acknowledged, this);
    };
    KXJoypadTutorialUI::Shared()->play(this, type, bind(finished), bind(acknowledged));
}

engine::Routine KXJoypadTutorial::playFinish() {
    co_await engine::waitSeconds(0.1f);
    fireTrigger(Out::Acknowledged, this);
    fireTrigger(Out::Finished, this);
}

void KXJoypadTutorial::describe(engine::TypeBuilder<KXJoypadTutorial>& type) {
    type.base<KXModifierPos>().field("type", &KXJoypadTutorial::type);
}
ENGINE_REGISTER(KXJoypadTutorial);

}  // namespace quillon
