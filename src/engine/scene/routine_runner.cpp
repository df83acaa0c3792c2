/*
 * Runs coroutines in stretches: the first inside `start`, each later one when `resumeDue` is
 * called for a moment that suits the latest Wait. A routine is over when it returns, fails or is
 * stopped, or when its owner is destroyed or the owner's object has been deactivated since the
 * start. Such entries stay listed until the sweep that closes `resumeDue`.
 */
#include "engine/scene/routine_runner.hpp"

#include "engine/core.hpp"
#include "engine/runtime/clock.hpp"

namespace engine {

int RoutineRunner::start(Component& owner, Routine routine) {
    const int id = ++lastId_;
    // On an inactive object the routine is dropped without running, yet the caller still gets a
    // fresh id, which `stop` will simply not find.
    if (owner.object().isActive()) {
        entries_.push_back(std::make_unique<Entry>(
            Entry{id, owner, owner.object().deactivations_, std::move(routine)}));
        resume(*entries_.back());
    }
    return id;
}

// Only marks the entry, since a routine may stop itself while it is running.
void RoutineRunner::stop(int id) {
    for (const auto& entry : entries_) {
        entry->stopped = entry->stopped || entry->id == id;
    }
}

void RoutineRunner::resumeDue(Moment moment) {
    // A resumed routine may start others. Those land beyond `count` and wait for the next pass;
    // entries are held by pointer, so `entry` stays valid when the vector grows.
    const std::size_t count = entries_.size();
    for (std::size_t i = 0; i < count; ++i) {
        Entry& entry = *entries_[i];
        if (!isOver(entry) && isDue(entry, moment)) {
            resume(entry);
        }
    }
    std::erase_if(entries_, [](const auto& entry) { return isOver(*entry); });
}

bool RoutineRunner::isOver(const Entry& entry) {
    return entry.stopped || entry.routine.handle_.done() || !entry.owner ||
           entry.owner->object().deactivations_ != entry.deactivations;
}

bool RoutineRunner::isDue(const Entry& entry, Moment moment) {
    const Clock& clock = shared<Clock>();
    // A wait begun in frame 10 can end in frame 11 at the earliest, even one of zero seconds.
    const bool laterFrame = moment == Moment::Frame && clock.frameCount > entry.waitingSinceFrame;
    switch (entry.routine.handle_.promise().wait.kind) {
        case Wait::Kind::Frame:
            return laterFrame;
        case Wait::Kind::EndOfFrame:
            return moment == Moment::EndOfFrame;
        case Wait::Kind::Step:
            return moment == Moment::Step;
        case Wait::Kind::Seconds:
            return laterFrame && Clock::hasReached(clock.now, entry.dueTime);
        case Wait::Kind::UnscaledSeconds:
            return laterFrame && Clock::hasReached(clock.unscaledNow, entry.dueTime);
    }
    return false;
}

void RoutineRunner::resume(Entry& entry) {
    if (!guarded(entry.owner, [&] { entry.routine.handle_.resume(); })) {
        entry.stopped = true;
        return;
    }
    const Clock& clock = shared<Clock>();
    const Wait& wait = entry.routine.handle_.promise().wait;
    entry.waitingSinceFrame = clock.frameCount;
    // Counts from the present, not from the previous due time: a routine due at 5.5 but resumed at
    // 5.52 that waits 0.5 more is due at 6.02.
    entry.dueTime =
        (wait.kind == Wait::Kind::Seconds ? clock.now : clock.unscaledNow) + wait.seconds;
}

}  // namespace engine
