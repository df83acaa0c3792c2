#pragma once

#include "input/walk_command.hpp"

namespace quillon {

/// What a tracked finger has turned out to be.
enum class tstate { unknown, walk, mushroom };

/// Lets a tutorial or a scripted sequence watch the player's input, change it or refuse it.
class ControlFilter {
public:
    virtual ~ControlFilter() = default;

    virtual bool shouldWalk(WalkArgs& args) = 0;
    virtual bool shouldPlantMushroom(Vec2 pos, Vec2 dir) = 0;
    /// Told while a stroke in progress would grow a mushroom.
    virtual bool shouldShowMushroomSimulation(Vec2 pos, Vec2 dir) = 0;
    virtual bool shouldTouch(Vec3 pos, int id) = 0;
    virtual void touchReleased(int touchID) = 0;
    virtual void touchMoved(Vec3 start, Vec3 pos, int touchID, tstate state) = 0;
};

}  // namespace quillon
