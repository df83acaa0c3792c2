/*
 * Three delay nodes that hold a payload and fire it later. KXMapDelay hands its waits to the
 * action runner, while NVMapDelay and NVMapMultiDelay count time themselves through CountingDelay,
 * whose enabled state means that a run is under way. Restart stores the payload and begins a run,
 * and while the level settles that run is brought to its end inside the same call.
 */
#include "logic/routing/delays.hpp"

#include <algorithm>

#include "foundation/actions/settling.hpp"
#include "foundation/actions/wait_sec.hpp"

namespace quillon {

Value KXMapDelay::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::Restart:
            cancel();
            data_ = payload;
            start();
            break;
        case In::Cancel:
            cancel();
            break;
        // Keeps the waits already under way and the stored payload, so the extra wait sends what
        // the last Restart brought.
        case In::StartAnother:
            start();
            break;
    }
    return {};
}

void KXMapDelay::start() {
    if (Settling::hurries(this)) {
        const Settling::Ending ending(this);
        fireTrigger(Out::Elapsed, data_);
        return;
    }
    latest_ = WaitSec::ExecureDelayed(delay, bind([this] {
                                          // The handle is dropped before firing, because an output
                                          // that restarts this node stores a new one, which a
                                          // later reset would lose.
                                          latest_.reset();
                                          fireTrigger(Out::Elapsed, data_);
                                      }));
}

void KXMapDelay::cancel() {
    if (latest_) {
        latest_->stop();
        latest_.reset();
    }
}

void KXMapDelay::describe(engine::TypeBuilder<KXMapDelay>& type) {
    type.base<KXModifierPos>().field("delay", &KXMapDelay::delay);
}
ENGINE_REGISTER(KXMapDelay);

// Either mode bit moves the counting to frames, and the physics hook then does nothing, so time is
// never added twice. UnscaledTime alone is enough for that.
void CountingDelay::eachFrame() {
    if (countsFrames()) {
        count(mode & UnscaledTime ? engine::time::unscaledDelta() : engine::time::delta());
    }
}

void CountingDelay::eachPhysicsStep() {
    if (!countsFrames()) {
        count(engine::time::delta());
    }
}

void CountingDelay::describe(engine::TypeBuilder<CountingDelay>& type) {
    type.base<KXModifierPos>().field("mode", &CountingDelay::mode);
}

Value NVMapDelay::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::Restart:
            data_ = payload;
            leftTime_ = delay;
            setEnabled(true);
            if (Settling::hurries(this)) {
                finish();
            }
            break;
        case In::Cancel:
            setEnabled(false);
            break;
        case In::FinishNow:
            if (enabled()) {
                finish();
            }
            break;
        // Also resets the time left, so a run under way waits the whole new delay from now.
        case In::SetDelay:
            delay = payload.asFloat();
            leftTime_ = delay;
            break;
    }
    return {};
}

// Fires at the first step that reaches zero, and what is overshot is not carried over. A delay of
// 0.1 with steps of 0.04 fires on the third step.
void NVMapDelay::count(float elapsed) {
    leftTime_ -= elapsed;
    if (leftTime_ <= 0) {
        finish();
    }
}

void NVMapDelay::finish() {
    // Disabled before firing, so that an output which restarts the node leaves it enabled.
    setEnabled(false);
    const Settling::Ending ending(this);
    fireTrigger(Out::Elapsed, data_);
}

void NVMapDelay::describe(engine::TypeBuilder<NVMapDelay>& type) {
    type.base<CountingDelay>().field("delay", &NVMapDelay::delay);
}
ENGINE_REGISTER(NVMapDelay);

void NVMapMultiDelay::whenCreated() {
    CountingDelay::whenCreated();
    // Numbered before sorting, so each entry keeps the output of its authored place. Times 2, 0.5
    // and 1 fire outputs 1, 2 and 0, in that order. The stable sort keeps equal times in authored
    // order.
    for (int index = 0; DelayInfo & entry : delays) {
        entry.index = index++;
    }
    std::ranges::stable_sort(delays, {}, &DelayInfo::time);
}

Value NVMapMultiDelay::handleInput(int port, const Value& payload) {
    switch (static_cast<In>(port)) {
        case In::Restart:
            data_ = payload;
            time_ = 0;
            nextIndex_ = 0;
            setEnabled(true);
            if (Settling::hurries(this)) {
                runToTheEnd();
            }
            break;
        case In::Cancel:
            setEnabled(false);
            break;
    }
    return {};
}

void NVMapMultiDelay::runToTheEnd() {
    const Settling::Ending ending(this);
    while (enabled()) {
        const std::size_t next = nextIndex_;
        // Feeds in just the gap up to the next entry: entries at 0.5 and 2 take 0.5 and then 1.5.
        // Each call moves nextIndex_ on by one, and the last entry disables the node, which ends
        // the loop.
        count(delays.at(next).time - time_);
        if (nextIndex_ <= next) {
            return;  // Its own output started it again: that run goes on in play.
        }
    }
}

void NVMapMultiDelay::count(float elapsed) {
    time_ += elapsed;
    // At most one entry fires per call, so two entries with the same time fire in successive
    // steps. A run needs at least one entry, as at() throws on an empty list.
    const DelayInfo next = delays.at(nextIndex_);
    if (time_ >= next.time) {
        // The index and the enabled state are settled before firing, so a Restart or Cancel from
        // the output has the last word.
        setEnabled(++nextIndex_ < delays.size());
        fireTrigger(singleOutput ? MAX_DELAY_COUNT : next.index, data_);
    }
}

void NVMapMultiDelay::describe(engine::TypeBuilder<NVMapMultiDelay>& type) {
    type.base<CountingDelay>()
        .field("delays", &NVMapMultiDelay::delays)
        .field("singleOutput", &NVMapMultiDelay::singleOutput);
}
ENGINE_REGISTER(NVMapMultiDelay);

}  // namespace quillon
