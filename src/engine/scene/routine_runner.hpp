#pragma once

#include <memory>
#include <vector>

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

namespace engine {

/// Holds the routines that are waiting, and resumes them when their time has come.
class RoutineRunner {
public:
    enum class Moment { Frame, EndOfFrame, Step };

    int start(Component& owner, Routine routine);
    void stop(int id);
    void resumeDue(Moment moment);

private:
    struct Entry {
        int id;
        Ref<Component> owner;
        int deactivations;  ///< Of the owner's object, at the start.
        Routine routine;
        int waitingSinceFrame = 0;
        double dueTime = 0.0;
        bool stopped = false;
    };

    static bool isOver(const Entry& entry);
    static bool isDue(const Entry& entry, Moment moment);
    static void resume(Entry& entry);

    std::vector<std::unique_ptr<Entry>> entries_;
    int lastId_ = 0;
};

}  // namespace engine
