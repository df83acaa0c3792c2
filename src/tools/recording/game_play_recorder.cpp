/*
 * Turns a level that is being played into keyed events for a GPRecorder. construct() starts the
 * recording and writes the level's path and the screen size, which a playback needs before the
 * rest. From then on eachFrame() counts down to a tick that samples frame rate, character and
 * camera, while touches are looked at in every frame and mushrooms arrive through the map's
 * signal. stop() detaches from the map and ends the recording.
 */
#include "tools/recording/game_play_recorder.hpp"

#include "characters/mushrooms/mushroom.hpp"
#include "characters/player/player.hpp"
#include "engine/render/screen.hpp"
#include "engine/runtime/runtime.hpp"
#include "game/level/map.hpp"
#include "level_objects/camera/camera.hpp"
#include "tools/recording/playback.hpp"
#include "tools/recording/recorder.hpp"

namespace quillon {

namespace input = engine::input;
namespace commands = KXGamePlayCommands;
using Pelmar::Bson::BSONValue;

namespace {

// These overloads let addIfDifferent() turn its sample into a payload by type. They have to be
// declared ahead of that template: int has no namespace in which a later overload could be found.
BSONValue payloadOf(int value) {
    return value;
}

BSONValue payloadOf(Vec3 value) {
    return GPRecorder::toBson(value);
}

BSONValue payloadOf(const payloads::rbState& value) {
    return value.toBson();
}

}  // namespace

ENGINE_REGISTER(KXGamePlayRecorder);

Ref<KXGamePlayRecorder> KXGamePlayRecorder::construct(KXMap& map, const LevelPath& path,
                                                      GPRecorder& recorder, int) {
    const Ref<KXGamePlayRecorder> made = map.addComponent<KXGamePlayRecorder>();
    made->rec_ = &recorder;
    made->map_ = map;
    // Comes before init(), which already adds the first events. rec_ and map_ must be set by then
    // as well.
    recorder.startNewRecording();
    made->init(path);
    return made;
}

std::string KXGamePlayRecorder::GameName() {
    return engine::launchOptions().productName;
}

void KXGamePlayRecorder::init(const LevelPath& path) {
    // Has to be the first event: the playback plays one event to open the level, and gives up if
    // another comes before it. The screen size follows, since touch positions are worked out from
    // it.
    rec_->addEvent(commands::LOAD_MAP, KXGamePlayPlayback::toBson(path));
    rec_->addEvent(commands::SCREEN_RES, GPRecorder::toBson(Vec2(engine::screen::size())));
    map_->mushroomGrowed.add(bind(&KXGamePlayRecorder::handleMushroom));
    lastFpsTime_ = engine::time::unscaledNow();
}

void KXGamePlayRecorder::stop() {
    if (!rec_) {
        return;
    }
    // The map may be gone already. If it is still there, the handler must come off, because
    // handleMushroom() uses rec_ without checking it.
    if (map_) {
        map_->mushroomGrowed.removeAllOf(*this);
    }
    map_.reset();
    // Cleared before endRecording() runs, so a call to stop() from in there would return at once.
    std::exchange(rec_, nullptr)->endRecording();
    engine::log::info("total: {} valid: {}", total_, valid_);
}

void KXGamePlayRecorder::eachFrame() {
    if (!rec_) {
        return;
    }
    ++updateCount_;
    saveUpdateTime_ -= engine::time::delta();
    // The countdown starts at 0, so the first frame is a tick. It runs on game time, and while
    // that stands still no further tick comes.
    const bool isTick = saveUpdateTime_ <= 0.0f;
    if (isTick) {
        recordSamples();
    }
    recordTouches(isTick);
}

/// Measured against the last value that was recorded, so that a slow drift adds up.
template <class T>
void KXGamePlayRecorder::addIfDifferent(const char* key, std::optional<T>& last, const T& value,
                                        bool (*isSame)(const T&, const T&)) {
    // total_ counts the samples taken, valid_ those written. With positions, if 1.00 was written
    // last, 1.06 is skipped (0.06 away) and 1.12 is written (0.12 away), though it is only 0.06
    // from the sample before it.
    ++total_;
    if (!last || !isSame(*last, value)) {
        last = value;
        rec_->addEvent(key, payloadOf(value));
        ++valid_;
    }
}

void KXGamePlayRecorder::recordSamples() {
    // Real time, so a changed time scale doesn't distort the rate: 7 updates in 0.11 s give 63.6,
    // recorded as 64. No elapsed time gives 0 instead of a division by zero.
    const float elapsed = engine::time::unscaledNow() - lastFpsTime_;
    const int fps =
        elapsed > 0.0f ? engine::roundToInt(static_cast<float>(updateCount_) / elapsed) : 0;
    addIfDifferent(commands::FPS_RECORD, lastFps_, fps, isIntSame);
    updateCount_ = 0;
    // Set anew, not added to, so an overshoot is dropped. With frames of 0.04 s a tick comes every
    // third frame, 0.12 s apart.
    saveUpdateTime_ = SAVE_POSITIONS_INTERVAL;
    lastFpsTime_ = engine::time::unscaledNow();

    addIfDifferent(commands::CHR_RB, lastCharacter_, rbState::of(map_->character->rb()),
                   isRbStateSame);
    addIfDifferent(commands::CAMERA_POS, lastCamera_, KXCamera::Shared()->position(), isPosSame);
}

void KXGamePlayRecorder::recordTouches(bool isTick) {
    using input::TouchPhase;
    for (const input::Touch& touch : input::touches()) {
        // Began, Ended and Canceled are written in whichever frame they occur, since the playback
        // adds and removes markers by them. Moved waits for a tick, and Stationary is left out.
        if (touch.phase != TouchPhase::Stationary && (touch.phase != TouchPhase::Moved || isTick)) {
            rec_->addEvent(commands::TOUCH,
                           TouchInfo{touch.id, touch.position, touch.phase}.toBson());
        }
    }
    constexpr auto button = input::MouseButton::Left;
    // The order matters if several hold in one frame: the playback ignores a move whose marker has
    // not been added by Began yet.
    for (const auto& [happens, phase] : {std::pair(input::pressed(button), TouchPhase::Began),
                                         std::pair(input::held(button), TouchPhase::Moved),
                                         std::pair(input::released(button), TouchPhase::Ended)}) {
        if (happens) {
            rec_->addEvent(commands::TOUCH,
                           TouchInfo{TouchInfo::mouseId, input::mousePosition(), phase}.toBson());
        }
    }
}

void KXGamePlayRecorder::handleMushroom(KXMushroom2& mushroom) {
    // Only the ray is given, so the id keeps its default of 0.
    rec_->addEvent(commands::NEW_KX, MushroomGrow{{mushroom.position(), mushroom.dir()}}.toBson());
}

bool KXGamePlayRecorder::isPosSame(const Vec3& last, const Vec3& value) {
    // Compares squares, which spares the root: a move of 0.05 gives 0.0025, below 0.01, and counts
    // as the same place.
    return engine::lengthSquared(value - last) < MIN_MOVE_DISTANCE * MIN_MOVE_DISTANCE;
}

bool KXGamePlayRecorder::isRbStateSame(const rbState& last, const rbState& value) {
    // Both limits must hold, so a turn of 6 degrees on the spot is enough to be recorded.
    return isPosSame(engine::toVec3(last.pos), engine::toVec3(value.pos)) &&
           std::abs(value.rot - last.rot) < MIN_MOVE_ROTATION_DEG;
}

bool KXGamePlayRecorder::isRBWithIndexSame(const rbStateWithIndex& last,
                                           const rbStateWithIndex& value) {
    return isRbStateSame(last.state, value.state);
}

}  // namespace quillon
