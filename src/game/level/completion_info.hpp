#pragma once

#include "game/level/map.hpp"
#include "level_objects/objectives/objective_list.hpp"

namespace quillon {

/// How a level was finished. Also known as `KXMap::CompletitionInfo`.
struct CompletitionInfo {
    Ref<KXMap> map;
    bool dontAddFinishDelay = false;
    KXMap::FinishArgs finishArgs{};
    std::vector<ObjectiveChange> objectiveChanges;  ///< Empty without objectives or a path.
};

}  // namespace quillon
