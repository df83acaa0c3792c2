#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/scene/component.hpp"

namespace engine {

/// The callbacks that cost nothing unless a component overrides them, one bit each.
namespace hooks {
inline constexpr std::uint8_t physicsStep = 1 << 0;
inline constexpr std::uint8_t frame = 1 << 1;
inline constexpr std::uint8_t afterFrame = 1 << 2;
inline constexpr std::uint8_t gui = 1 << 3;
inline constexpr std::uint8_t moved = 1 << 4;
inline constexpr std::uint8_t start = 1 << 5;
inline constexpr std::uint8_t triggerStay = 1 << 6;
inline constexpr std::uint8_t collisionStay = 1 << 7;
}  // namespace hooks

/// Keeps the running components that want each recurring callback, in the order they came.
///
/// A pass calls the function that the component's class has for the callback, found when it was
/// listed, so that a callback that leaves its component alone costs no read of the component. While
/// nothing on a list changes, the pass reads no ticket either: the members that were found running,
/// started and from an earlier frame are known to be so still.
class Scheduler {
public:
    Scheduler();
    Scheduler(const Scheduler&) = delete;

    /// A ticket for a component that is being created.
    Ticket& issue(Component& component);
    /// The component is being freed. Its ticket is reused once no list holds it any more.
    void release(Ticket& ticket);
    void enlist(Component& component);
    /// The ticket has stopped running or ignores a callback from now on.
    void disturb(const Ticket& ticket);

    void startWaiting();
    void runPhysicsStep();
    void runFrame();
    void runAfterFrame();
    void runGui();

private:
    using Call = void (*)(Component&);

    struct Entry {
        Component* component;
        Call call;
        Ticket* ticket;
    };
    struct List {
        std::uint8_t hook;
        Call (*resolve)(const Component&);
        std::vector<Entry> entries;
        /// The first this many entries are due a call, unless `disturbances` has grown since.
        std::size_t settled = 0;
        unsigned disturbances = 0;
        /// How many entries belong to freed components, since the last pass that dropped them.
        std::size_t released = 0;
        bool grown = false;
    };

    template <void (Component::*callback)()>
    static Call resolve(const Component& component);
    template <void (Component::*callback)()>
    static List listOf(std::uint8_t hook);

    void run(List& list, int skippedFrame);
    /// Takes the ticket off one list.
    void unlist(Ticket& ticket, std::uint8_t hook);
    /// Drops the entries of freed components from a list that has not run for a while, as no
    /// physics step runs at a time scale of 0, so that it and the tickets it holds do not pile up.
    void dropReleased(List& list);

    List starting_;
    List stepping_;
    List framing_;
    List afterFraming_;
    List drawingGui_;
    std::array<List*, 5> lists_{&starting_, &stepping_, &framing_, &afterFraming_, &drawingGui_};

    std::vector<std::unique_ptr<Ticket[]>> blocks_;
    std::size_t usedOfLastBlock_ = 0;
    std::vector<Ticket*> spareTickets_;
};

}  // namespace engine
