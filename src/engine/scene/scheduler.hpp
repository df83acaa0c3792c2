#pragma once

#include <array>
#include <cstdint>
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
class Scheduler {
public:
    void enlist(Component& component);
    /// Must come before the memory of ended components is freed.
    void forgetEnded();

    void startWaiting();
    void runPhysicsStep();
    void runFrame();
    void runAfterFrame();
    void runGui();

private:
    struct List {
        std::uint8_t hook;
        std::vector<Component*> members;
        bool grown = false;
    };

    template <void (Component::*callback)()>
    void run(List& list, int skippedFrame);

    List starting_{hooks::start};
    List stepping_{hooks::physicsStep};
    List framing_{hooks::frame};
    List afterFraming_{hooks::afterFrame};
    List drawingGui_{hooks::gui};
    std::array<List*, 5> lists_{&starting_, &stepping_, &framing_, &afterFraming_, &drawingGui_};
};

}  // namespace engine
