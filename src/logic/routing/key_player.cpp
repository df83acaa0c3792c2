/*
 * Plays a list of timed numbers through one output and reports the end through another. Play
 * rewinds and enables the node, physics steps then move the clock and fire what is due, and finish
 * disables it again. The recorder here only holds an editor's data and empties itself when the map
 * initialises it.
 */
#include "logic/routing/key_player.hpp"

#include <fmt/chrono.h>
#include <stdexcept>

namespace quillon {

NVKeyPlayer::Version::Version(std::vector<KeyAction> actions) : actions(std::move(actions)) {
    const std::tm now =
        fmt::localtime(std::chrono::system_clock::to_time_t(engine::time::utcNow()));
    // The inner format builds the pattern {:%H:%M:%S %d:%m:%y} from DATE_FORMAT, and the outer one
    // applies it to the time.
    createTime = fmt::format(fmt::runtime(fmt::format("{{:{}}}", DATE_FORMAT)), now);
}

std::tm NVKeyPlayer::Version::getDate() const {
    // The full stamp is tried first, since the time alone would also match its beginning. Each try
    // starts from a zeroed date, so 07:15:30 alone leaves day, month and year at zero.
    for (const char* format : {DATE_FORMAT, "%I:%M:%S"}) {
        std::tm date{};
        if (strptime(createTime.c_str(), format, &date)) {
            return date;
        }
    }
    throw std::invalid_argument("not a date: " + createTime);
}

std::string NVKeyPlayer::Version::ToString() const {
    return fmt::format("date: {} count: {}", createTime, actions.size());
}

Value NVKeyPlayer::handleInput(int port, const Value&) {
    if (static_cast<In>(port) == In::Stop) {
        // An empty list still reports Finished, at once, and never enables the node, so the step
        // below can count on a first entry.
        setEnabled(false);
    } else if (actions.empty()) {
        finish();
    } else {
        currentTime_ = 0;
        currentIndex_ = 0;
        setEnabled(true);
    }
    return {};
}

void NVKeyPlayer::eachPhysicsStep() {
    // Fires everything due before the clock moves, so an action at time 0 goes out in the first
    // step. With steps of 0.02, times 0, 0.01 and 0.03 fire in steps one, two and three. The list
    // is walked in stored order, so an entry holds back those after it until its own time has
    // come.
    while (actions.at(currentIndex_).time <= currentTime_) {
        fireTrigger(Out::Action, actions[currentIndex_].action);
        if (++currentIndex_ >= std::ssize(actions)) {
            finish();
            return;
        }
    }
    currentTime_ += engine::time::stepLength;
}

void NVKeyPlayer::finish() {
    setEnabled(false);
    fireTrigger(Out::Finished);
}

void NVKeyPlayer::KeyAction::describe(engine::TypeBuilder<KeyAction>& type) {
    type.field("time", &KeyAction::time).field("action", &KeyAction::action);
}

void NVKeyPlayer::describe(engine::TypeBuilder<NVKeyPlayer>& type) {
    type.base<KXModifierPos>()
        .field("Name", &NVKeyPlayer::Name)
        .field("actions", &NVKeyPlayer::actions);
}
ENGINE_REGISTER(NVKeyPlayer);

void NVKeyRecorder::init(KXMap&) {
    setEnabled(false);
    actions.clear();
    temporaryBindings.clear();
}

void NVKeyRecorder::KeyBinding::describe(engine::TypeBuilder<KeyBinding>& type) {
    type.field("key", &KeyBinding::key)
        .field("state", &KeyBinding::state)
        .field("action", &KeyBinding::action);
}

void NVKeyRecorder::describe(engine::TypeBuilder<NVKeyRecorder>& type) {
    type.base<KXModifierPos>()
        .field("actions", &NVKeyRecorder::actions)
        .field("temporaryBindings", &NVKeyRecorder::temporaryBindings);
}
ENGINE_REGISTER(NVKeyRecorder);

}  // namespace quillon
