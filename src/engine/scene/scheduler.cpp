/*
 * Calls the recurring callbacks of components from one list per callback. An entry holds the
 * function to call and a ticket, which tells whether the component is still there, running and
 * started. Stopping or freeing a component only changes its ticket and the counters of its lists;
 * the entries go later, in a pass or in dropReleased, so a list does not shrink under a pass that
 * is walking it. A bit in listedHooks stands for each entry of a ticket, and a freed component's
 * ticket is reused once its last bit is cleared.
 */
#include "engine/scene/scheduler.hpp"

#include <algorithm>
#include <bit>

#include "engine/runtime/log.hpp"
#include "engine/runtime/time.hpp"

namespace engine {

namespace {

constexpr int noFrame = -1;
// Entries point at tickets, so tickets must not move. The blocks are never resized; only the
// vector of pointers to them grows.
constexpr std::size_t ticketsInABlock = 1024;

}  // namespace

/// The function that a virtual call of `callback` on `component` reaches, read from its class's
/// table as the Itanium C++ ABI, that of every platform we build for, lays it out. Classes mostly
/// keep their overrides private, so that they cannot be named here.
template <void (Component::*callback)()>
Scheduler::Call Scheduler::resolve(const Component& component) {
#if defined(__GXX_ABI_VERSION)
    struct MemberPointer {
        std::uintptr_t pointer;
        std::ptrdiff_t adjustment;
    };
    const auto member = std::bit_cast<MemberPointer>(callback);
#if defined(__arm__) || defined(__aarch64__)
    // ARM keeps the flag for "virtual" in the adjustment, and the offset as it is.
    const std::uintptr_t offset = member.pointer;
#else
    // Elsewhere a pointer to a virtual member holds the byte offset into the table plus 1. With
    // 8-byte pointers, the slot at index 2 is stored as 17, which gives offset 16 and index 2
    // again.
    const std::uintptr_t offset = member.pointer - 1;
#endif
    // The object begins with the pointer to its class's table.
    const auto* table = *reinterpret_cast<void* const* const*>(&component);
    return reinterpret_cast<Call>(table[offset / sizeof(void*)]);
#else
    static_cast<void>(component);
    return [](Component& target) { (target.*callback)(); };
#endif
}

template <void (Component::*callback)()>
Scheduler::List Scheduler::listOf(std::uint8_t hook) {
    return {.hook = hook, .resolve = &resolve<callback>};
}

Scheduler::Scheduler()
    : starting_(listOf<&Component::whenStarted>(hooks::start)),
      stepping_(listOf<&Component::eachPhysicsStep>(hooks::physicsStep)),
      framing_(listOf<&Component::eachFrame>(hooks::frame)),
      afterFraming_(listOf<&Component::afterFrame>(hooks::afterFrame)),
      drawingGui_(listOf<&Component::drawGui>(hooks::gui)) {}

Ticket& Scheduler::issue(Component& component) {
    Ticket* ticket = nullptr;
    if (!spareTickets_.empty()) {
        ticket = spareTickets_.back();
        spareTickets_.pop_back();
    } else {
        if (blocks_.empty() || usedOfLastBlock_ == ticketsInABlock) {
            blocks_.push_back(std::make_unique<Ticket[]>(ticketsInABlock));
            usedOfLastBlock_ = 0;
        }
        ticket = &blocks_.back()[usedOfLastBlock_++];
    }
    *ticket = Ticket{.component = &component};
    return *ticket;
}

// Entries that remain hold a dangling component pointer from here on. Clearing running and
// resetting settled through disturb makes each pass look at the ticket before it would use that
// pointer.
void Scheduler::release(Ticket& ticket) {
    ticket.component = nullptr;
    ticket.running = false;
    disturb(ticket);
    for (List* list : lists_) {
        if ((ticket.listedHooks & list->hook) != 0) {
            ++list->released;
        }
    }
    // A ticket that is still listed is handed back by the unlist that clears its last bit instead,
    // so it becomes spare only once.
    if (ticket.listedHooks == 0) {
        spareTickets_.push_back(&ticket);
    }
}

void Scheduler::unlist(Ticket& ticket, std::uint8_t hook) {
    ticket.listedHooks &= ~hook;
    if (ticket.listedHooks == 0 && !ticket.component) {
        spareTickets_.push_back(&ticket);
    }
}

void Scheduler::dropReleased(List& list) {
    std::erase_if(list.entries, [&](const Entry& entry) {
        if (entry.ticket->component) {
            return false;
        }
        unlist(*entry.ticket, list.hook);
        return true;
    });
    list.released = 0;
    list.settled = 0;
}

void Scheduler::disturb(const Ticket& ticket) {
    for (List* list : lists_) {
        if ((ticket.listedHooks & list->hook) != 0) {
            // This reaches a pass that is under way too: it compares against settled at every
            // entry, and the changed disturbances keep it from raising settled at its end.
            list->settled = 0;
            ++list->disturbances;
        }
    }
}

void Scheduler::enlist(Component& component) {
    Ticket& ticket = *component.ticket_;
    // The hooks for which no entry is to be added. A started component that is still on the frame
    // list has 2 | 32 = 34 here, so it joins only the other lists that it does not ignore. A
    // component that stops and runs again before a pass drops its entry keeps its old place.
    const int passed =
        ticket.ignoredHooks | ticket.listedHooks | (ticket.started ? hooks::start : 0);
    for (List* list : lists_) {
        if ((passed & list->hook) == 0) {
            ticket.listedHooks |= list->hook;
            list->entries.push_back({&component, list->resolve(component), &ticket});
            list->grown = true;
        }
    }
}

void Scheduler::startWaiting() {
    std::vector<Entry>& waiting = starting_.entries;
    while (!waiting.empty()) {
        // Sorted by instance id, with freed components as 0 so that they are not read. Those
        // enlisted by a start callback are sorted and started in the next round of the loop.
        std::ranges::sort(waiting, {}, [](const Entry& entry) {
            return entry.ticket->component ? entry.ticket->component->instanceId() : 0;
        });
        const std::size_t count = waiting.size();
        for (std::size_t i = 0; i < count; ++i) {
            const Entry entry = waiting[i];
            Ticket& ticket = *entry.ticket;
            // Cleared even if the component is not running now, so that enlist can add it again
            // later.
            unlist(ticket, hooks::start);
            if (ticket.running && !ticket.started) {
                // Set before the call, so that an enlist from inside the callback does not list
                // the component for a second start.
                ticket.started = true;
                guarded(entry.component, [&] { entry.call(*entry.component); });
            }
        }
        waiting.erase(waiting.begin(), waiting.begin() + static_cast<std::ptrdiff_t>(count));
    }
    starting_.released = 0;
}

void Scheduler::run(List& list, int skippedFrame) {
    const std::uint8_t hook = list.hook;
    const auto belongs = [hook](const Ticket& ticket) {
        return ticket.running && (ticket.ignoredHooks & hook) == 0;
    };

    // Entries added by callbacks lie beyond this count and wait for the next pass.
    const std::size_t count = list.entries.size();
    const unsigned disturbances = list.disturbances;
    std::size_t firstSkipped = count;
    bool someLeft = false;
    for (std::size_t i = 0; i < count; ++i) {
        // By value, as the callback may add to the list.
        const Entry entry = list.entries[i];
        if (i >= list.settled) {
            const Ticket& ticket = *entry.ticket;
            if (!belongs(ticket)) {
                someLeft = true;
                firstSkipped = std::min(firstSkipped, i);
                continue;
            }
            // Such an entry stays on the list without a call, and settled may not grow past it, so
            // its ticket is read again next time.
            if (!ticket.started || ticket.createdFrame == skippedFrame) {
                firstSkipped = std::min(firstSkipped, i);
                continue;
            }
        }
        try {
            entry.call(*entry.component);
        } catch (...) {
            // Rethrown inside guarded, so that the exception is handled as for other callbacks
            // while a call that does not throw goes without the wrapper.
            guarded(entry.component, [] { throw; });
        }
    }

    if (someLeft) {
        // Tickets are asked again, as callbacks may have stopped or resumed components since the
        // loop passed them.
        std::erase_if(list.entries, [&](const Entry& entry) {
            if (belongs(*entry.ticket)) {
                return false;
            }
            unlist(*entry.ticket, hook);
            return true;
        });
        list.settled = 0;
        list.released = 0;
    } else if (list.disturbances == disturbances) {
        // With 5 entries of which the one at index 3 was created this frame, settled becomes 3.
        // The next pass reads tickets from index 3 on and can then raise it to 5.
        list.settled = std::max(list.settled, firstSkipped);
    }
}

void Scheduler::runPhysicsStep() {
    startWaiting();
    // With noFrame, being created in the current frame does not keep a component out of the step,
    // as it does in the other passes.
    run(stepping_, noFrame);
}

void Scheduler::runFrame() {
    // Half of a list at least, so that dropping costs each entry a share of one pass at most.
    for (List* list : lists_) {
        // With 10 entries, 5 freed ones are left alone and 6 are dropped.
        if (list->released * 2 > list->entries.size()) {
            dropReleased(*list);
        }
    }
    startWaiting();
    run(framing_, time::frameCount());
}

void Scheduler::runAfterFrame() {
    startWaiting();
    // What has been released is dropped by the pass, wherever it lands.
    const auto order = [](const Entry& entry) {
        return entry.ticket->component ? entry.component->afterFrameOrder() : 0;
    };
    std::vector<Entry>& entries = afterFraming_.entries;
    if (std::exchange(afterFraming_.grown, false)) {
        // Those that came late are usually a few at the end, so each is moved back to just after
        // the last entry of its order before it, which is where sorting them all would put it.
        constexpr std::ptrdiff_t fewToMove = 8;
        const auto unsorted = std::ranges::is_sorted_until(entries, {}, order);
        const std::ptrdiff_t outOfPlace = entries.end() - unsorted;
        if (outOfPlace > fewToMove) {
            std::ranges::stable_sort(entries, {}, order);
        } else {
            // For the orders 0, 0, 5, 0, the last entry is out of place. The upper bound of 0
            // before it is index 2, and the rotation gives 0, 0, 0, 5.
            for (auto next = unsorted; next != entries.end(); ++next) {
                std::rotate(
                    std::ranges::upper_bound(entries.begin(), next, order(*next), {}, order), next,
                    next + 1);
            }
        }
        if (outOfPlace > 0) {
            // Entries have changed places, so one whose ticket was never checked may now lie
            // within the settled part.
            afterFraming_.settled = 0;
        }
    }
    run(afterFraming_, time::frameCount());
}

void Scheduler::runGui() {
    // Nothing is started here. A component still waiting for its start is passed over.
    run(drawingGui_, time::frameCount());
}

}  // namespace engine
