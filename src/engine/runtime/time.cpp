/*
 * Moves the shared Clock on by one frame at a time and answers readings from it. `beginFrame` adds
 * the frame's time, then `beginStep` is called until it answers false, true once for each physics
 * step that game time has reached. While a step is on, `now` and `delta` answer the step's values
 * instead of the frame's.
 */
#include "engine/runtime/time.hpp"

#include <algorithm>

#include "engine/math/scalar.hpp"
#include "engine/runtime/clock.hpp"
#include "engine/runtime/log.hpp"
#include "engine/runtime/shared.hpp"

namespace engine {

namespace {

constexpr double stepSeconds = 0.02;
static_assert(static_cast<float>(stepSeconds) == time::stepLength);

// After a stall or at a huge time scale the game slows down, rather than falling ever further
// behind.
constexpr double longestFrame = 0.25;
// At 0.02 s a step this caps a frame at 0.5 s of game time.
constexpr int mostStepsInAFrame = 25;

}  // namespace

// Only `fixedReal` takes the whole of `seconds`; the other clocks advance by capped amounts. A
// stall of 1 s at scale 4 gives an `unscaledDelta` of 0.25, and 0.25 * 4 = 1.0 is then cut to a
// `delta` of 0.5.
void Clock::beginFrame(double seconds) {
    ++frameCount;
    fixedReal += seconds;
    unscaledDelta = std::min(seconds, longestFrame);
    unscaledNow += unscaledDelta;
    delta = std::min(unscaledDelta * scale, mostStepsInAFrame * stepSeconds);
    now += delta;
}

bool Clock::beginStep() {
    // Multiplied out from the count, not added up, so that rounding errors do not gather over a
    // long run.
    const double next = (stepCount + 1) * stepSeconds;
    // The scale is read again for each step, which is how a scale of 0 set inside a step ends the
    // frame's remaining ones. The call that answers false also clears `inStep`; a caller that
    // stopped earlier would leave `now` at the step's time.
    inStep = scale > 0.0f && hasReached(now, next);
    if (inStep) {
        ++stepCount;
        stepNow = next;
    }
    return inStep;
}

namespace time {

float now() {
    const Clock& clock = shared<Clock>();
    return static_cast<float>(clock.inStep ? clock.stepNow : clock.now);
}

float delta() {
    const Clock& clock = shared<Clock>();
    return clock.inStep ? stepLength : static_cast<float>(clock.delta);
}

float unscaledNow() {
    return static_cast<float>(shared<Clock>().unscaledNow);
}

float unscaledDelta() {
    return static_cast<float>(shared<Clock>().unscaledDelta);
}

float stepNow() {
    return static_cast<float>(shared<Clock>().stepNow);
}

float stepFraction() {
    const Clock& clock = shared<Clock>();
    // With `now` at 1.03 and the latest step at 1.02 this is 0.5. The clamp matters when scale 0
    // has cut the steps short, as game time may then be more than one step ahead.
    return clamp01(static_cast<float>((clock.now - clock.stepNow) / stepSeconds));
}

float sinceSceneLoad() {
    return now() - static_cast<float>(shared<Clock>().sceneLoadTime);
}

double real() {
    Clock& clock = shared<Clock>();
    if (clock.fixed) {
        constexpr double creep = 1e-6;
        // The creep is stored, so a loop that waits for this clock to pass a moment does end, even
        // within one frame.
        return clock.fixedReal += creep;
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - clock.start).count();
}

int frameCount() {
    return shared<Clock>().frameCount;
}

int stepCount() {
    return shared<Clock>().stepCount;
}

float scale() {
    return shared<Clock>().scale;
}

void setScale(float scale) {
    // NaN fails the comparison and infinity the second test; a refused value leaves the old scale
    // in place.
    if (scale >= 0.0f && std::isfinite(scale)) {
        shared<Clock>().scale = scale;
    } else {
        log::error("refused the time scale {}", scale);
    }
}

UtcTime utcNow() {
    // Must not make the Clock, since this may run off the main thread, where a first use is not
    // allowed.
    if (Clock* clock = sharedIfMade<Clock>()) {
        const std::lock_guard lock(clock->utcMutex);
        if (clock->utcSource) {
            return clock->utcSource();
        }
    }
    return std::chrono::system_clock::now();
}

void setUtcSource(Callback<UtcTime()> source) {
    Clock& clock = shared<Clock>();
    const std::lock_guard lock(clock.utcMutex);
    clock.utcSource = std::move(source);
}

}  // namespace time
}  // namespace engine
